/*
 * Declares a scene node that stores its placement relative to its parent and offers world
 * placement through functions beside it. The stored state is a local position, rotation and scale,
 * plus a parent pointer and a list of child pointers, and no world value is kept as a field. World
 * uses this hierarchy as its walking order: it starts at a scene's root objects and goes down
 * through children().
 */
#pragma once
#include <string_view>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace engine {

enum class Space { World, Self };

// Placement of a scene object and its place in the hierarchy (parent, ordered children).
class Transform : public Component {
  ENGINE_OBJECT(Transform, Component)

  ~Transform() override;
  void Fields(FieldVisitor& v) override;

  // Local placement.
  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(const Vector3& p);
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(const Quaternion& q);
  Vector3 localScale() const { return localScale_; }
  void set_localScale(const Vector3& s);
  Vector3 localEulerAngles() const;
  void set_localEulerAngles(const Vector3& e);

  // World placement.
  Vector3 position() const;
  void set_position(const Vector3& p);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void set_eulerAngles(const Vector3& e);
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void set_forward(const Vector3& f);

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  // An angle in second place picks this overload, while a Space there picks the Euler one above.
  // Space is a scoped enum and does not convert to float, so the two calls cannot be confused.
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void set_parent(Transform* p) { SetParent(p, true); }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Returns the live list, not a copy. A loop that runs callbacks able to reparent or destroy
  // children has to copy it first, as World::ForEachObject does.
  const std::vector<Transform*>& children() const { return children_; }
  // A descendant by "/" path ("Anim/Parent/Top"), inactive objects included.
  Transform* Find(std::string_view path) const;
  // A descendant by name at any depth, depth first.
  Transform* FindDeep(std::string_view name) const;
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  void DetachChildren();
  std::string GetPath() const;  // "Root/Child/Leaf"

  bool hasChanged = false;

 protected:
  void DestroyNow() override;
  virtual void OnPlacementChanged() {}

 private:
  friend class GameObject;
  friend class World;
  void MarkChanged();
  void AdoptFrom(Transform& old);
  void RemoveChild(Transform* child);

  // The defaults form an identity placement. Scale starts at one because a zero scale would
  // collapse everything below this node.
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_{1, 1, 1};
  // Null marks a root, which is the test World::DontDestroyOnLoad makes before moving an object.
  Transform* parent_ = nullptr;
  // Plain pointers that own nothing: a Transform is owned by the component list of its game
  // object.
  std::vector<Transform*> children_;
};

}  // namespace engine
