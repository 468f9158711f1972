#pragma once
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/world_system.h"
#include "engine/ui/canvas_element.h"

namespace engine {

class LayoutRebuilder;
class RectTransform;

// Per-world queues of pending layout and graphic rebuilds. Once a frame, after LateUpdate and
// before end-of-frame routines, screen canvases follow the screen, layouts rebuild (parents
// before children), rect masks clip, then graphics rebuild their meshes. Also run on demand.
class CanvasUpdateRegistry : public WorldSystem {
 public:
  CanvasUpdateRegistry();
  ~CanvasUpdateRegistry() override;
  static CanvasUpdateRegistry& Get();
  int Order() const override { return 1000; }
  void AfterLateUpdate() override { PerformUpdate(); }
  void Shutdown() override;

  // A layout root (see LayoutRebuilder::MarkLayoutForRebuild); queued once.
  void QueueLayoutRoot(RectTransform* root);
  // Elements must unregister before they are destroyed (graphics do so on disable).
  bool RegisterForLayoutRebuild(ICanvasElement* element);
  bool RegisterForGraphicRebuild(ICanvasElement* element);
  void UnregisterForGraphicRebuild(ICanvasElement* element);
  void UnregisterForRebuild(ICanvasElement* element);

  std::vector<const ICanvasElement*> pendingLayoutRebuilds() const;
  std::vector<const ICanvasElement*> pendingGraphicRebuilds() const;
  bool IsRebuildingLayout() const { return rebuildingLayout_; }
  bool IsRebuildingGraphics() const { return rebuildingGraphics_; }

  void PerformUpdate();

 private:
  struct Entry {
    ICanvasElement* element = nullptr;
    std::shared_ptr<LifeToken> token;  // set when the element is an engine object
    std::shared_ptr<LayoutRebuilder> owned;
    int depth = 0;        // parents above it, while the layout queue is sorted
    size_t sequence = 0;  // its place in the queue then
    bool Alive() const;
  };
  static Entry MakeEntry(ICanvasElement* e);
  void RunLayout();
  void RunGraphics();

  std::vector<Entry> layoutQueue_;
  std::vector<Entry> graphicQueue_;
  std::vector<Entry> layoutWork_, graphicWork_;  // the queues being run, room kept
  bool rebuildingLayout_ = false;
  bool rebuildingGraphics_ = false;
  bool performing_ = false;
};

}  // namespace engine
