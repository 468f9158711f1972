/*
 * Marks rects with the object driving them and the values it drives, and remembers them so that
 * Clear() can take the marks off.
 */
#include "engine/ui/driven_rect_transform_tracker.h"

#include <algorithm>

namespace engine {

void DrivenRectTransformTracker::Add(const Object* driver, RectTransform* rect, unsigned properties) {
  if (!rect) return;
  driver_ = Ref<Object>(const_cast<Object*>(driver));
  if (rect->drivenBy_.get() == driver) {
    // Repeated calls by one driver add up their properties; a different driver replaces the
    // earlier mark.
    rect->drivenProperties_ |= properties;
  } else {
    rect->drivenBy_ = driver_;
    rect->drivenProperties_ = properties;
  }
  Ref<RectTransform> ref(rect);
  if (std::find(rects_.begin(), rects_.end(), ref) == rects_.end()) rects_.push_back(ref);
}

void DrivenRectTransformTracker::Clear() {
  for (auto& r : rects_) {
    RectTransform* rt = r.get();
    // A rect since taken over by another driver keeps that driver's mark.
    if (rt && (!driver_ || rt->drivenBy_.get() == driver_.get())) {
      rt->drivenBy_.reset();
      rt->drivenProperties_ = kDrivenNone;
    }
  }
  rects_.clear();
}

}  // namespace engine
