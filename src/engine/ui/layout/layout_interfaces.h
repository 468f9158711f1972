#pragma once

namespace engine {

// A component that reports layout sizes for its rect. Sizes below 0 mean "no opinion".
// CalculateLayoutInput* run before the sizes are read, width before height.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  virtual float minWidth() const = 0;
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const = 0;
  virtual float minHeight() const = 0;
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const = 0;
  // The highest priority with an opinion wins.
  virtual int layoutPriority() const = 0;
};

// A component that sets rect sizes and positions, width pass before height pass.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// Drives the rects of its children.
class ILayoutGroup : public virtual ILayoutController {};

// Drives its own rect (fitters); runs before the groups on the same object.
class ILayoutSelfController : public virtual ILayoutController {};

// A child that layout groups skip.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
