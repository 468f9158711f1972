/*
 * Derives a transform's local position and size from anchors, pivot, anchored position and size
 * delta. Setters change those values and call Apply, which writes the local position, refreshes
 * child rects when this rect changed, and notifies components when the size changed.
 * OnPlacementChanged handles the opposite direction, turning an outside move back into an anchored
 * position. The writing_ flag and writtenLocal_ let the two directions tell their own writes from
 * foreign ones.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/layout/layout_rebuilder.h"

namespace engine {

ENGINE_REGISTER(RectTransform);

namespace {
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
}  // namespace

void RectTransform::Fields(FieldVisitor& v) {
  Transform::Fields(v);
  v("anchorMin", anchorMin_);
  v("anchorMax", anchorMax_);
  v("anchoredPosition", anchoredPosition_);
  v("sizeDelta", sizeDelta_);
  v("pivot", pivot_);
}

void RectTransform::Awake() { Apply(true); }

void RectTransform::OnEnable() {
  EnsureApplied();
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(this); }

void RectTransform::OnTransformParentChanged() { EnsureApplied(); }

RectTransform* RectTransform::parentRectTransform() const {
  return dynamic_cast<RectTransform*>(parent());
}

// Recurses up the parent chain instead of reading appliedRect_, so the result is current even
// before Apply has run. A parent width of 400, anchors 0.25 to 0.75 and a delta of 20 give 220.
// Without a parent rect the size is just sizeDelta_.
Vector2 RectTransform::ComputeSize() const {
  Vector2 parentSize = Vector2::zero();
  if (RectTransform* p = parentRectTransform()) parentSize = p->ComputeSize();
  return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
  Vector2 s = ComputeSize();
  return Rect(-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y);
}

Rect RectTransform::parentRect() const {
  RectTransform* p = parentRectTransform();
  return p ? p->rect() : Rect();
}

Vector2 RectTransform::AnchorReference() const {
  Rect pr = parentRect();
  Vector2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return pr.position() + pr.size() * a;
}

void RectTransform::EnsureApplied() const {
  // Placement is also redone when the parent differs from the one last applied, since the
  // reference point depends on it.
  if (!applied_ || parent() != appliedParent_) const_cast<RectTransform*>(this)->Apply(false);
}

void RectTransform::Apply(bool propagate) {
  Vector2 ref = AnchorReference();
  Vector3 lp = localPosition();
  Vector3 target(ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z);
  applied_ = true;
  appliedParent_ = parent();
  if (target.x != lp.x || target.y != lp.y) {
    // Makes OnPlacementChanged ignore this write instead of treating it as an outside move.
    writing_ = true;
    Transform::set_localPosition(target);
    writing_ = false;
  }
  writtenLocal_ = localPosition();

  Rect r = rect();
  bool sizeChanged = r.width != appliedRect_.width || r.height != appliedRect_.height;
  bool rectChanged = r != appliedRect_;
  appliedRect_ = r;
  // Child reference points depend on this rect's size and origin, so a pivot change reaches them
  // too. A pure move does not, as children are placed relative to this transform.
  if (rectChanged || propagate) {
    std::vector<Transform*> kids = children();
    for (Transform* c : kids)
      if (auto* rc = dynamic_cast<RectTransform*>(c); rc && IsAlive(rc)) rc->Apply(propagate);
  }
  GameObject* go = gameObject();
  if (sizeChanged && go && go->activeInHierarchy()) {
    // Handlers may add or destroy components, so the loop runs over a separate list of references
    // and skips those that have become null.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components()) targets.emplace_back(c.get());
    for (auto& ref2 : targets)
      if (Component* c = ref2.get())
        World::SafeCall(c, "OnRectTransformDimensionsChange",
                        [c] { c->OnRectTransformDimensionsChange(); });
  }
}

void RectTransform::OnPlacementChanged() {
  if (writing_ || !applied_) return;
  Vector3 lp = localPosition();
  bool localKept = lp.x == writtenLocal_.x && lp.y == writtenLocal_.y;
  // A local position set from outside moves the anchored position; a re-parent that kept the
  // local values keeps it, and the local position follows the new parent's rect.
  if (!localKept) {
    // Inverse of the sum in Apply: reference 10 and local x 35 give an anchored x of 25.
    Vector2 ref = AnchorReference();
    anchoredPosition_ = Vector2(lp.x - ref.x, lp.y - ref.y);
  }
  Apply(false);
}

void RectTransform::set_anchorMin(Vector2 v) {
  if (Same(v, anchorMin_)) return;
  anchorMin_ = v;
  Apply(false);
}
void RectTransform::set_anchorMax(Vector2 v) {
  if (Same(v, anchorMax_)) return;
  anchorMax_ = v;
  Apply(false);
}
void RectTransform::set_anchoredPosition(Vector2 v) {
  // An equal value still goes through until the first Apply, so the local position gets derived.
  if (Same(v, anchoredPosition_) && applied_) return;
  anchoredPosition_ = v;
  Apply(false);
}
Vector3 RectTransform::anchoredPosition3D() const {
  return Vector3(anchoredPosition_.x, anchoredPosition_.y, localPosition().z);
}
void RectTransform::set_anchoredPosition3D(const Vector3& v) {
  anchoredPosition_ = Vector2(v.x, v.y);
  Vector3 lp = localPosition();
  // Apply keeps the current z, so a new z has to be written here first.
  if (lp.z != v.z) {
    writing_ = true;
    Transform::set_localPosition(Vector3(lp.x, lp.y, v.z));
    writing_ = false;
  }
  Apply(false);
}
void RectTransform::set_sizeDelta(Vector2 v) {
  if (Same(v, sizeDelta_)) return;
  sizeDelta_ = v;
  Apply(false);
}
void RectTransform::set_pivot(Vector2 v) {
  if (Same(v, pivot_)) return;
  pivot_ = v;
  Apply(false);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + sizeDelta_ * (Vector2::one() - pivot_);
}
void RectTransform::set_offsetMin(Vector2 v) {
  // Moves the lower-left corner and keeps the upper-right one. With size delta 100, pivot 0.5 and
  // position 0, changing the offset from -50 to -30 gives delta 80 and position 10, so offsetMax
  // stays 50.
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += offset * (Vector2::one() - pivot_);
  Apply(false);
}
void RectTransform::set_offsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += offset * pivot_;
  Apply(false);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  EnsureApplied();
  std::array<Vector3, 4> c = GetLocalCorners();
  Matrix4x4 m = localToWorldMatrix();
  for (auto& p : c) p = m.MultiplyPoint3x4(p);
  return c;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  int i = static_cast<int>(axis);
  Vector2 parentSize = parentRect().size();
  Vector2 sd = sizeDelta_;
  // Subtracts the part of the size that the anchors already supply. For size 300 in a 400-wide
  // parent with anchors 0.25 to 0.75, the delta is 100.
  sd[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  set_sizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
  bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
  float anchor = fromEnd ? 1.0f : 0.0f;
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  // Places the pivot, not the edge, relative to the anchor. From the right edge, inset 10, size
  // 100 and pivot 0.5 give -60; from the left they give 60. Fields are written directly so that
  // Apply runs once, with all values in place.
  anchoredPosition_[axis] = fromEnd ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  Apply(false);
}

void RectTransform::ForceUpdateRectTransforms() { Apply(true); }

RectTransform* EnsureRectTransform(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) return rt;
  return go->AddComponent<RectTransform>();
}

}  // namespace engine
