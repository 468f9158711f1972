/*
 * Provides what the layout groups share: the list of children to arrange, the totals per axis,
 * alignment and the placing of a child. Derived groups call CalculateLayoutInputHorizontal to
 * refresh the list, store their totals with SetLayoutInputForAxis, and position children through
 * the SetChildAlongAxis family. Changes to the settings or hierarchy queue a rebuild, while the
 * arranging itself is left to the layout passes.
 */
#include "engine/ui/layout/layout_group.h"

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER(LayoutGroup);

void LayoutGroup::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("padding", padding_);
  v("childAlignment", childAlignment_);
}

void LayoutGroup::Awake() { EnsureRectTransform(gameObject()); }
void LayoutGroup::OnEnable() { SetDirty(); }
// Releases the children first, then queues the rebuild directly, without the active check in
// SetDirty.
void LayoutGroup::OnDisable() {
  tracker_.Clear();
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}
void LayoutGroup::OnRectTransformDimensionsChange() {
  // A resize made by a running rebuild must not queue another one.
  if (!CanvasUpdateRegistry::Get().IsRebuildingLayout()) SetDirty();
}
void LayoutGroup::OnTransformChildrenChanged() { SetDirty(); }

void LayoutGroup::set_padding(RectOffset p) { SetProperty(padding_, p); }
void LayoutGroup::set_childAlignment(TextAnchor a) { SetProperty(childAlignment_, a); }

RectTransform* LayoutGroup::rectTransform() const {
  return dynamic_cast<RectTransform*>(transform());
}

void LayoutGroup::SetDirty() {
  if (!isActiveAndEnabled()) return;
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// Rebuilds the child list in hierarchy order, leaving out inactive children, those without a
// RectTransform and those that ask to be ignored. Overrides must call it before measuring.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  RectTransform* rt = rectTransform();
  if (!rt) return;
  for (Transform* t : rt->children()) {
    auto* child = dynamic_cast<RectTransform*>(t);
    if (!child || !child->gameObject()->activeInHierarchy()) continue;
    bool ignored = false;
    // One ignorer that returns true is enough to leave the child out, but only components that
    // pass IsLayoutComponentActive have a say.
    for (auto& c : child->gameObject()->components())
      if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get()); ig && IsLayoutComponentActive(c.get()))
        ignored = ignored || ig->ignoreLayout();
    if (!ignored) rectChildren_.push_back(child);
  }
  // Drops the old claims, so a child that has left the list is no longer driven; the SetLayout
  // passes claim the current ones again.
  tracker_.Clear();
}

// Axis 0 is horizontal and 1 vertical, as in the other methods here.
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? AnchorAlignX(childAlignment_) : AnchorAlignY(childAlignment_);
}

// Returns the distance from the left or top edge at which the content starts. With 300 available,
// content 180 and padding 10 on each side, the surplus is 100; centred, the start is 10 + 50 = 60.
// Content that is too large makes the surplus negative, so a centred block sticks out on both
// sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  RectTransform* rt = rectTransform();
  float required = requiredSpaceWithoutPadding +
                   static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  float available = rt ? rt->rect().size()[axis] : 0.0f;
  float surplus = available - required;
  float start = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  return start + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  SetChildAlongAxisWithScale(child, axis, pos, 1.0f);
}
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  SetChildAlongAxisWithScale(child, axis, pos, size, 1.0f);
}

// Moves the child without resizing it. pos runs from the parent's left or top edge to the child's
// near edge.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos,
                                             float scaleFactor) {
  if (!child) return;
  tracker_.Add(this, child,
               kDrivenAnchors | (axis == 0 ? kDrivenAnchoredPositionX : kDrivenAnchoredPositionY));
  child->set_anchorMin(Vector2::up());
  child->set_anchorMax(Vector2::up());
  Vector2 ap = child->anchoredPosition();
  float size = child->sizeDelta()[axis];
  // Converts the edge to the pivot's position. Since y points up, the vertical value is negated
  // and measured from the child's top: pos 10, size 100 and pivot 0.5 give x = 60 or y = -60.
  // Scaling happens around the pivot, so only the edge-to-pivot distance is multiplied.
  ap[axis] = axis == 0 ? pos + size * child->pivot()[axis] * scaleFactor
                       : -pos - size * (1.0f - child->pivot()[axis]) * scaleFactor;
  child->set_anchoredPosition(ap);
}

// Sets the size as well as the position. size is given before scaling; scaleFactor affects only
// where the pivot goes.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float size,
                                             float scaleFactor) {
  if (!child) return;
  tracker_.Add(this, child,
               kDrivenAnchors | (axis == 0 ? kDrivenAnchoredPositionX | kDrivenSizeDeltaX
                                           : kDrivenAnchoredPositionY | kDrivenSizeDeltaY));
  child->set_anchorMin(Vector2::up());
  child->set_anchorMax(Vector2::up());
  Vector2 sd = child->sizeDelta();
  // Both anchors sit at one point, so sizeDelta on this axis is the child's actual size. The other
  // axis keeps its value.
  sd[axis] = size;
  child->set_sizeDelta(sd);
  Vector2 ap = child->anchoredPosition();
  ap[axis] = axis == 0 ? pos + size * child->pivot()[axis] * scaleFactor
                       : -pos - size * (1.0f - child->pivot()[axis]) * scaleFactor;
  child->set_anchoredPosition(ap);
}

}  // namespace engine
