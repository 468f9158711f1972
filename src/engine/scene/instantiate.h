#pragma once
#include <string>
#include <unordered_map>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/game_object.h"

namespace engine {

class Transform;

// Copies every serialised field of `from` into `to` (same type). Handles that point at an
// object in `remap` are redirected to its counterpart; others are kept.
void CopyFields(Object& from, Object& to, const std::unordered_map<const Object*, Object*>& remap);

// Clones a whole hierarchy with its components' field values. References to objects inside
// the cloned subtree point to the clone; references outside it are kept. The clone wakes
// (Awake, OnEnable) only after every field is set. Its name is the source's + "(Clone)".
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Clones a component's object and returns the matching component of the clone.
Component* InstantiateComponent(Component* original, Transform* parent = nullptr,
                                bool worldPositionStays = false);
// Clones a plain object (an asset such as a material or a settings asset).
Object* InstantiateObject(Object* original);

template <class T>
T* Instantiate(T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
  if constexpr (std::is_base_of_v<GameObject, T>) {
    return Instantiate(static_cast<GameObject*>(original), parent, worldPositionStays);
  } else if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(InstantiateComponent(original, parent, worldPositionStays));
  } else {
    return static_cast<T*>(InstantiateObject(original));
  }
}

}  // namespace engine
