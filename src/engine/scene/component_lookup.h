/*
 * Implements the typed component searches down and up the transform hierarchy. The downward
 * searches share one depth-first walk and differ only in whether their visitor stops it; the
 * upward search follows parent links. The Component versions forward to the game object and return
 * null or an empty vector when there is none.
 */
#pragma once
// Template lookups that need both GameObject and Transform; included by game_object.h.
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {

namespace detail {
// Visits the starting object first, then each child's whole subtree before the next child. A
// visitor returning true ends the walk at every level, and the result tells the caller whether
// that happened.
template <class T, class F>
bool WalkChildren(const Transform* t, bool includeInactive, F&& visit) {
  GameObject* go = t->gameObject();
  // An inactive object hides its whole subtree, since nothing below it can be active in the
  // hierarchy.
  if (!includeInactive && !go->activeInHierarchy()) return false;
  for (auto& c : go->components())
    if (auto* x = dynamic_cast<T*>(c.get()); x && !c->IsDestroyed())
      if (visit(x)) return true;
  for (Transform* child : t->children())
    if (WalkChildren<T>(child, includeInactive, visit)) return true;
  return false;
}
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  detail::WalkChildren<T>(transform_, includeInactive, [&](T* x) {
    found = x;
    // Returning true stops at the first match.
    return true;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  detail::WalkChildren<T>(transform_, includeInactive, [&](T* x) {
    out.push_back(x);
    // Returning false keeps the walk going, so matches come out in visiting order.
    return false;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    // Only this level is skipped; the climb goes on, so an active ancestor is still found from an
    // inactive object.
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* x = go->GetComponent<T>()) return x;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive)
                     : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine
