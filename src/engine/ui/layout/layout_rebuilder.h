#pragma once
#include "engine/core/object.h"
#include "engine/ui/canvas_element.h"

namespace engine {

class RectTransform;
class Component;

// Rebuilds the layout of a subtree: sizes are calculated bottom-up, then controllers set them
// top-down, the horizontal pass before the vertical one.
class LayoutRebuilder : public ICanvasElement {
 public:
  explicit LayoutRebuilder(RectTransform* root);
  RectTransform* rectTransform() const { return root_.get(); }

  void Rebuild(CanvasUpdate executing) override;
  Transform* elementTransform() const override;
  bool IsElementDestroyed() const override { return !root_; }

  // Rebuilds now.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // Queues the outermost layout group above `rect` (or `rect` itself when it controls its
  // layout) for this frame's layout pass.
  static void MarkLayoutForRebuild(RectTransform* rect);

 private:
  Ref<RectTransform> root_;
};

// True when `c` takes part in layout now: active and, for behaviours, enabled.
bool IsLayoutComponentActive(const Component* c);

}  // namespace engine
