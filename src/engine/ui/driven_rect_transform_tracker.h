#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Records which rect values a layout controller drives, so tools and diagnostics can tell a
// hand-set value from a computed one. Clear() releases them.
class DrivenRectTransformTracker {
 public:
  DrivenRectTransformTracker() = default;
  DrivenRectTransformTracker(const DrivenRectTransformTracker&) {}
  DrivenRectTransformTracker& operator=(const DrivenRectTransformTracker&) { return *this; }
  ~DrivenRectTransformTracker() { Clear(); }

  void Add(const Object* driver, RectTransform* rect, unsigned properties);
  void Clear();
  const std::vector<Ref<RectTransform>>& rects() const { return rects_; }

 private:
  std::vector<Ref<RectTransform>> rects_;
  Ref<Object> driver_;
};

}  // namespace engine
