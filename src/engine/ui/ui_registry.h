#pragma once
#include <vector>

#include "engine/scene/world_system.h"
#include "engine/ui/component_list.h"

namespace engine {

class Canvas;
class CanvasScaler;
class BaseRaycaster;
class EventSystem;
class RectMask2D;
class Scene;
class Transform;

// Per-world lists of the enabled UI pieces that take part in the frame.
class UIRegistry : public WorldSystem {
 public:
  static UIRegistry& Get();
  void Shutdown() override;

  ComponentList<Canvas> canvases;
  ComponentList<CanvasScaler> scalers;
  ComponentList<BaseRaycaster> raycasters;
  ComponentList<EventSystem> eventSystems;
  ComponentList<RectMask2D> rectMasks;

  // Sorting canvases (roots and nested ones overriding sorting) in drawing order.
  std::vector<Canvas*> SortedCanvases() const;
  // The same into `out` (cleared first), reusing its own room from call to call.
  void SortedCanvases(std::vector<Canvas*>& out);
  // Scalers apply the screen size, then root canvases lay themselves over the screen.
  void UpdateScreenCanvases();

 private:
  struct SortEntry {
    Canvas* canvas = nullptr;
    bool overlay = false;
    int order = 0;
    size_t sequence = 0;
    std::vector<int> path;
  };
  std::vector<SortEntry> sortEntries_;
  std::vector<Scene*> sortScenes_;
};

// Scene index, root index and sibling indices from the root down: compares in hierarchy order.
std::vector<int> HierarchyPath(const Transform* t);
// The same into `out`, with the loaded scenes given (World::LoadedScenes).
void HierarchyPath(const Transform* t, const std::vector<Scene*>& scenes, std::vector<int>& out);

}  // namespace engine
