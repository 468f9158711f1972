/*
 * Stores position, rotation and scale relative to the parent and derives world values by walking
 * up the parent links on each call, with nothing cached. World setters convert into the parent's
 * space and end in the local setters, which store the value and then call MarkChanged. Hierarchy
 * changes keep three things in step: the parent link, the parent's child list or the scene's root
 * list, and the object's scene pointer. SetParent is the central step and runs component callbacks
 * only after those links are consistent.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(Transform);

Transform::~Transform() = default;

void Transform::Fields(FieldVisitor& v) {
  // Parent and child links are not listed, so copying fields never rewires the hierarchy;
  // CloneStructure rebuilds it instead.
  Component::Fields(v);
  v("localPosition", localPosition_);
  v("localRotation", localRotation_);
  v("localScale", localScale_);
}

void Transform::MarkChanged() {
  // Only this transform is flagged, although its descendants move in world space too.
  hasChanged = true;
  OnPlacementChanged();
}

void Transform::set_localPosition(const Vector3& p) {
  localPosition_ = p;
  MarkChanged();
}
void Transform::set_localRotation(const Quaternion& q) {
  localRotation_ = q;
  MarkChanged();
}
void Transform::set_localScale(const Vector3& s) {
  localScale_ = s;
  MarkChanged();
}
Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::set_localEulerAngles(const Vector3& e) { set_localRotation(Quaternion::Euler(e)); }

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  // The parent goes on the left, so a point is placed by the local values first and by the
  // ancestors after that.
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}
void Transform::set_position(const Vector3& p) {
  set_localPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p);
}
Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
void Transform::set_rotation(const Quaternion& q) {
  // World rotation is parent * local, so the parent's inverse goes on the left to solve for local.
  set_localRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}
Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vector3 p = parent_->lossyScale();
  // Multiplied per axis, with rotation between levels ignored: (2,2,2) above (3,1,1) gives
  // (6,2,2).
  return Vector3(p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  set_position(p);
  set_rotation(q);
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = p;
  localRotation_ = q;
  // One notification covers both values, unlike the world version above, which sends two.
  MarkChanged();
}

Vector3 Transform::forward() const { return rotation() * Vector3::forward(); }
Vector3 Transform::right() const { return rotation() * Vector3::right(); }
Vector3 Transform::up() const { return rotation() * Vector3::up(); }
void Transform::set_forward(const Vector3& f) { set_rotation(Quaternion::LookRotation(f)); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return localToWorldMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return worldToLocalMatrix().MultiplyPoint3x4(p);
}
// Uses rotation alone, so length is kept under a scaled parent; TransformVector goes through the
// matrix and picks up scale.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return Quaternion::Inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
  return localToWorldMatrix().MultiplyVector(v);
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return worldToLocalMatrix().MultiplyVector(v);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
  if (relativeTo == Space::World) set_position(position() + delta);
  else set_position(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self) set_localRotation(localRotation_ * q);
  else set_rotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self) {
    set_localRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  } else {
    set_rotation(Quaternion::AngleAxis(angle, axis) * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  // The offset from the point is turned, then the orientation by the same amount: at (2,0,0), half
  // a turn about the y axis through the origin ends at (-2,0,0).
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 dir = target - position();
  // Closer than about 1e-6 there is no usable direction, and the rotation is kept.
  if (dir.sqrMagnitude() < 1e-12f) return;
  set_rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}


void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // With an unchanged parent no callback fires and worldPositionStays has no effect.
  if (newParent == parent_) return;
  GameObject* go = gameObject();
  if (!go || IsDestroyed()) return;
  // Accepting a descendant would close a loop, and the upward walks in root() and IsChildOf might
  // never end.
  if (newParent && (newParent == this || newParent->IsChildOf(this))) {
    Log::Error("SetParent: a transform cannot become a child of itself or its descendants", this);
    return;
  }
  // Read before the links change, because these values are derived through the old parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();

  Scene* oldScene = go->scene_;
  if (parent_) parent_->RemoveChild(this);
  else if (oldScene) oldScene->RemoveRoot(go);
  Transform* oldParent = parent_;
  parent_ = newParent;
  Scene* newScene = oldScene;
  if (newParent) {
    newParent->children_.push_back(this);
    newScene = newParent->gameObject()->scene_;
  } else {
    if (!newScene) newScene = World::Current().activeScene();
    newScene->AddRoot(go);
  }
  if (newScene != oldScene) {
    // Scene membership is stored per object, so the whole subtree has to be updated.
    std::function<void(Transform*)> setScene = [&](Transform* t) {
      t->gameObject()->scene_ = newScene;
      for (Transform* c : t->children_) setScene(c);
    };
    setScene(this);
  }

  if (worldPositionStays) {
    localPosition_ = newParent ? newParent->worldToLocalMatrix().MultiplyPoint3x4(worldPos) : worldPos;
    localRotation_ = newParent ? Quaternion::Inverse(newParent->rotation()) * worldRot : worldRot;
    if (newParent) {
      Vector3 ps = newParent->lossyScale();
      // Dividing by a near-zero parent scale would blow up, so the world value is used as it
      // stands. Otherwise world scale 6 under parent scale 2 gives local 3.
      auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
      localScale_ = Vector3(div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z));
    } else {
      localScale_ = worldScale;
    }
  }
  MarkChanged();

  // A root counts as having an active parent except in template space, where it is treated as
  // inactive.
  bool parentActive = newParent ? newParent->gameObject()->activeInHierarchy()
                                : (newScene && !newScene->isTemplateSpace());
  go->UpdateActiveInHierarchy(parentActive);
  World::SafeCall(this, "OnTransformParentChanged", [go] {
    // Indexed, with the size read again each time, because a callback may add components and
    // reallocate the vector.
    for (size_t i = 0; i < go->components().size(); ++i)
      go->components()[i]->OnTransformParentChanged();
  });
  auto notifyChildren = [](Transform* p) {
    if (!p) return;
    GameObject* pg = p->gameObject();
    World::SafeCall(p, "OnTransformChildrenChanged", [pg] {
      for (size_t i = 0; i < pg->components().size(); ++i)
        pg->components()[i]->OnTransformChildrenChanged();
    });
  };
  notifyChildren(oldParent);
  notifyChildren(newParent);
}

void Transform::RemoveChild(Transform* child) { std::erase(children_, child); }

void Transform::AdoptFrom(Transform& old) {
  localPosition_ = old.localPosition_;
  localRotation_ = old.localRotation_;
  localScale_ = old.localScale_;
  parent_ = old.parent_;
  children_ = old.children_;
  for (Transform* c : children_) c->parent_ = this;
  // Takes the old transform's slot in place, which preserves the sibling index. A root needs no
  // such step, since the scene lists GameObjects.
  if (parent_) std::replace(parent_->children_.begin(), parent_->children_.end(), &old, this);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform child out of bounds", this);
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  size_t start = 0;
  while (t && start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    start = end + 1;
    // Empty parts are skipped, so "A//B" and "A/B/" both reach B.
    if (part.empty()) {
      if (end == path.size()) break;
      continue;
    }
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (!c->IsDestroyed() && c->gameObject()->name() == part) {
        // The first match in sibling order is final; a later sibling of the same name is not tried
        // if the rest of the path fails.
        next = c;
        break;
      }
    t = next;
    if (end == path.size()) break;
  }
  // An empty path yields this transform, while one made only of slashes yields null.
  return t == this && !path.empty() ? nullptr : const_cast<Transform*>(t);
}

Transform* Transform::FindDeep(std::string_view name) const {
  // Depth first: a child's whole subtree is searched before its next sibling.
  for (Transform* c : children_) {
    if (c->IsDestroyed()) continue;
    if (c->gameObject()->name() == name) return c;
    if (Transform* t = c->FindDeep(name)) return t;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  if (parent_) {
    list = &parent_->children_;
  } else if (gameObject() && gameObject()->scene()) {
    auto& roots = gameObject()->scene()->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& list = parent_->children_;
    // Removed before clamping, so the index refers to the list without this entry: among three
    // siblings, 2 or more means last.
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
  } else if (gameObject() && gameObject()->scene()) {
    auto& roots = gameObject()->scene()->roots_;
    std::erase(roots, gameObject());
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, gameObject());
  }
  // Only a parent is notified; reordering scene roots raises no callback here.
  if (parent_) {
    GameObject* pg = parent_->gameObject();
    World::SafeCall(parent_, "OnTransformChildrenChanged", [pg] {
      for (size_t i = 0; i < pg->components().size(); ++i)
        pg->components()[i]->OnTransformChildrenChanged();
    });
  }
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// Relies on the clamp to bring the large index down to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
  // Copied because SetParent erases from children_ during the loop.
  std::vector<Transform*> kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

std::string Transform::GetPath() const {
  std::string path = gameObject() ? gameObject()->name() : std::string();
  // Walks upward and prepends, giving the root first, as in "Main/Arm/Hand".
  for (const Transform* t = parent_; t; t = t->parent_) path = t->gameObject()->name() + "/" + path;
  return path;
}

void Transform::DestroyNow() { Component::DestroyNow(); }

}  // namespace engine
