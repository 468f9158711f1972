/*
 * Answers what minimum, preferred or flexible size a rect asks for when several components on its
 * object may each report one. The per-axis functions take 0 for width and treat other values as
 * height, then pass a getter to GetLayoutProperty, which picks one value by priority. Nothing is
 * cached or calculated here, so the elements' CalculateLayoutInput passes must have run
 * beforehand.
 */
#include "engine/ui/layout/layout_utility.h"

#include <algorithm>
#include <climits>

#include "engine/scene/game_object.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform* rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue) {
  // A missing rect gives 0, not defaultValue; the default is for a rect on which no element has an
  // opinion.
  if (!rect || !rect->gameObject()) return 0.0f;
  float value = defaultValue;
  int best = INT_MIN;
  for (auto& c : rect->gameObject()->components()) {
    auto* e = dynamic_cast<const ILayoutElement*>(c.get());
    if (!e || !IsLayoutComponentActive(c.get())) continue;
    int priority = e->layoutPriority();
    if (priority < best) continue;
    float v = property(*e);
    // Rejects negatives, and NaN too, before `best` is raised, so an element without an opinion
    // cannot hide one of lower priority.
    if (!(v >= 0.0f)) continue;
    // Higher priority replaces even a larger value. Reports of 50 at priority 0, then 30 and 40 at
    // priority 1, give 50, 30 and finally 40.
    if (priority > best) {
      value = v;
      best = priority;
    } else if (v > value) {
      value = v;
    }
  }
  return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

float LayoutUtility::GetMinWidth(const RectTransform* rect) {
  return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0);
}
float LayoutUtility::GetPreferredWidth(const RectTransform* rect) {
  // Preferred size is never below the minimum: minimum 80 with preferred 50 returns 80.
  return std::max(GetMinWidth(rect),
                  GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0));
}
float LayoutUtility::GetFlexibleWidth(const RectTransform* rect) {
  return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0);
}
float LayoutUtility::GetMinHeight(const RectTransform* rect) {
  return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}
float LayoutUtility::GetPreferredHeight(const RectTransform* rect) {
  return std::max(GetMinHeight(rect),
                  GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0));
}
float LayoutUtility::GetFlexibleHeight(const RectTransform* rect) {
  return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace engine
