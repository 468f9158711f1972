#pragma once

namespace engine {

class Transform;

enum class CanvasUpdate { Prelayout, Layout, PostLayout, PreRender, LatePreRender };

// Something rebuilt by the canvas update: layout roots and graphics.
class ICanvasElement {
 public:
  virtual ~ICanvasElement() = default;
  virtual void Rebuild(CanvasUpdate executing) = 0;
  virtual Transform* elementTransform() const = 0;
  virtual bool IsElementDestroyed() const = 0;
  virtual void LayoutComplete() {}
  virtual void GraphicUpdateComplete() {}
};

}  // namespace engine
