#pragma once
#include <array>

#include "engine/core/enum_names.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/transform.h"

namespace engine {

class GameObject;

// Which placement values of a rect a layout controller owns.
enum DrivenTransformProperties : unsigned {
  kDrivenNone = 0,
  kDrivenAnchoredPositionX = 1 << 1,
  kDrivenAnchoredPositionY = 1 << 2,
  kDrivenAnchorMinX = 1 << 3,
  kDrivenAnchorMinY = 1 << 4,
  kDrivenAnchorMaxX = 1 << 5,
  kDrivenAnchorMaxY = 1 << 6,
  kDrivenSizeDeltaX = 1 << 7,
  kDrivenSizeDeltaY = 1 << 8,
  kDrivenPivotX = 1 << 9,
  kDrivenPivotY = 1 << 10,
  kDrivenAnchoredPosition = kDrivenAnchoredPositionX | kDrivenAnchoredPositionY,
  kDrivenAnchors = kDrivenAnchorMinX | kDrivenAnchorMinY | kDrivenAnchorMaxX | kDrivenAnchorMaxY,
  kDrivenSizeDelta = kDrivenSizeDeltaX | kDrivenSizeDeltaY,
  kDrivenPivot = kDrivenPivotX | kDrivenPivotY,
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };
ENGINE_ENUM_NAMES(RectAxis, {"Horizontal", 0}, {"Vertical", 1});
ENGINE_ENUM_NAMES(RectEdge, {"Left", 0}, {"Right", 1}, {"Top", 2}, {"Bottom", 3});

// A transform placed by a rectangle relative to its parent's rectangle: anchors (normalised
// points of the parent rect), a pivot (normalised point of its own rect), an anchored position
// (pivot relative to the anchor reference point) and a size delta (size beyond the anchors'
// span). The local position is derived from these and kept in sync, so the Transform world
// queries work unchanged.
class RectTransform : public Transform {
  ENGINE_OBJECT(RectTransform, Transform)

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

  Vector2 anchorMin() const { return anchorMin_; }
  void set_anchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void set_anchorMax(Vector2 v);
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void set_anchoredPosition(Vector2 v);
  Vector3 anchoredPosition3D() const;
  void set_anchoredPosition3D(const Vector3& v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void set_pivot(Vector2 v);
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  void set_offsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void set_offsetMax(Vector2 v);

  // The rect in local space: its origin is at -pivot * size.
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
  // Recomputes this rect's placement and its children's from the current values.
  void ForceUpdateRectTransforms();

  // The parent's rect, or an empty rect at the origin when the parent is not a rect.
  Rect parentRect() const;
  RectTransform* parentRectTransform() const;

  // Layout controllers record what they drive (see DrivenRectTransformTracker).
  const Object* drivenByObject() const { return drivenBy_.get(); }
  unsigned drivenProperties() const { return drivenProperties_; }

 protected:
  void OnPlacementChanged() override;

 private:
  friend class DrivenRectTransformTracker;
  Vector2 ComputeSize() const;
  Vector2 AnchorReference() const;
  // Writes the derived local position and notifies when the rect changed.
  void Apply(bool propagate);
  void EnsureApplied() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};

  bool applied_ = false;
  bool writing_ = false;
  Transform* appliedParent_ = nullptr;
  Vector3 writtenLocal_{0, 0, 0};
  Rect appliedRect_{};
  Ref<Object> drivenBy_;
  unsigned drivenProperties_ = kDrivenNone;
};

// The object's RectTransform, replacing a plain Transform when needed.
RectTransform* EnsureRectTransform(GameObject* go);

}  // namespace engine
