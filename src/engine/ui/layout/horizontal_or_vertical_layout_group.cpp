/*
 * Measures and places children for both rows and columns. CalcAlongAxis combines the children's
 * sizes into totals for the group, and SetChildrenAlongAxis later compares those totals with the
 * rect's real size to share out the space. Both get each child's sizes from GetChildSizes, so
 * measuring and placing follow the same rules. Totals for an axis must be calculated before that
 * axis is placed.
 */
#include "engine/ui/layout/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/math/mathf.h"
#include "engine/ui/layout/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER(HorizontalOrVerticalLayoutGroup);

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v("spacing", spacing_);
  v("childForceExpandWidth", childForceExpandWidth_);
  v("childForceExpandHeight", childForceExpandHeight_);
  v("childControlWidth", childControlWidth_);
  v("childControlHeight", childControlHeight_);
  v("childScaleWidth", childScaleWidth_);
  v("childScaleHeight", childScaleHeight_);
  v("reverseArrangement", reverseArrangement_);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis,
                                                    bool controlSize, bool forceExpand,
                                                    float& min, float& preferred,
                                                    float& flexible) const {
  // A child whose size is not controlled counts at its current size, with no room between min and
  // preferred.
  if (!controlSize) {
    min = child->sizeDelta()[axis];
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Applies to uncontrolled children too: they get a larger slot but keep their own size inside
  // it.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
  bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
  bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;

  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True for the axis across the line: height in a row, width in a column. A row (isVertical
  // false) on axis 1 gives false != true.
  bool alongOtherAxis = isVertical != (axis == 1);
  const auto& kids = rectChildren();
  for (RectTransform* child : kids) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    float scale = useScale ? child->localScale()[axis] : 1.0f;
    if (alongOtherAxis) {
      // Across the line the children overlap in extent, so the largest one plus padding decides.
      totalMin = std::max(min * scale + combinedPadding, totalMin);
      totalPreferred = std::max(preferred * scale + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      // Along the line sizes add up. With padding 10, spacing 5 and minimums 50 and 30 the sum is
      // 10 + 55 + 35 = 100, and 95 once the last spacing is removed below.
      totalMin += min * scale + spacing_;
      totalPreferred += preferred * scale + spacing_;
      totalFlexible += flexible;
    }
  }
  // An empty group added no spacing, so nothing may be taken off.
  if (!alongOtherAxis && !kids.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  // A child may report a preferred size below its minimum; the group's preferred total never falls
  // below its min total.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float size = rt->rect().size()[axis];
  bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
  bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
  bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  float alignment = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical != (axis == 1);
  float combinedPadding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());

  // A copy, so that reversing leaves the group's own child list in order for the next pass.
  std::vector<RectTransform*> kids = rectChildren();
  if (reverseArrangement_) std::reverse(kids.begin(), kids.end());

  if (alongOtherAxis) {
    float innerSize = size - combinedPadding;
    for (RectTransform* child : kids) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      float scale = useScale ? child->localScale()[axis] : 1.0f;
      // The child fills the inner space but not below its min, and beyond its preferred size only
      // if flexible. With 80 inside, min 20 and preferred 50 it gets 50, or 80 when flexible.
      float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
      float start = GetStartOffset(axis, required * scale);
      if (controlSize) {
        SetChildAlongAxisWithScale(child, axis, start, required, scale);
      } else {
        // The child keeps its size, so the alignment is applied again within the slot reserved for
        // it.
        float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
        SetChildAlongAxisWithScale(child, axis, start + offsetInCell, scale);
      }
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float flexibleMultiplier = 0;
  float totalPreferred = GetTotalPreferredSize(axis);
  float totalFlexible = GetTotalFlexibleSize(axis);
  float surplus = size - totalPreferred;
  if (surplus > 0) {
    // With nothing flexible the whole block is aligned instead. GetStartOffset adds the padding
    // itself, so it is taken off here to avoid counting it twice. Otherwise the surplus is split
    // per flexible unit: 100 spare over a total of 2 gives 50 each.
    if (totalFlexible == 0) pos = GetStartOffset(axis, totalPreferred - combinedPadding);
    else if (totalFlexible > 0) flexibleMultiplier = surplus / totalFlexible;
  }
  float minMaxLerp = 0;
  float totalMin = GetTotalMinSize(axis);
  // Shows how far the size lies between min and preferred: 150 between 100 and 200 gives 0.5.
  // Below the min it stays 0 and the children overflow. The test avoids dividing by zero when both
  // totals match.
  if (totalMin != totalPreferred) minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));

  for (RectTransform* child : kids) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    float scale = useScale ? child->localScale()[axis] : 1.0f;
    // At 0.5 a child with min 40 and preferred 80 gets 60. The flexible part is nonzero only when
    // there is surplus, and then the lerp has normally reached preferred.
    float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
    } else {
      float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
      SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scale);
    }
    // Advances by the scaled size, matching how CalcAlongAxis added up the totals.
    pos += childSize * scale + spacing_;
  }
}

}  // namespace engine
