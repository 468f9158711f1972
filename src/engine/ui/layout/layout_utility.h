#pragma once
#include <functional>

#include "engine/ui/layout/layout_interfaces.h"

namespace engine {

class RectTransform;

// Reads the layout sizes of a rect from its active ILayoutElement components.
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* rect);
  static float GetPreferredWidth(const RectTransform* rect);
  static float GetFlexibleWidth(const RectTransform* rect);
  static float GetMinHeight(const RectTransform* rect);
  static float GetPreferredHeight(const RectTransform* rect);
  static float GetFlexibleHeight(const RectTransform* rect);
  // The value of the highest-priority element that has one (>= 0); the largest among equals.
  static float GetLayoutProperty(const RectTransform* rect,
                                 const std::function<float(const ILayoutElement&)>& property,
                                 float defaultValue);
};

}  // namespace engine
