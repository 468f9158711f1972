#pragma once
#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "framework/core/h_action.h"

// Clones templates, or the template at a resource path (loaded through HResourceManager, which
// gets each caller's `cache` flag), so that the clone carries the template's name exactly.
// A template that cannot be had gives null after a logged error. Generic forms give the
// first component T on the clone's own root object, or null.
class InstanceHelper : public engine::Behaviour {
  ENGINE_OBJECT(InstanceHelper, engine::Behaviour)

  static constexpr const char* kObjectName = "[InstanceHelper]";
  // The helper object of the current scene, made on first access; nothing needs it.
  static InstanceHelper* Instance();

  // At the scene root with the template's own placement.
  static engine::GameObject* InstantiateGameObjSync(engine::GameObject* original);
  // The same: cloning is immediate.
  static engine::GameObject* InstantiateGameObjAsync(engine::GameObject* original);
  // Under `parent` with the template's local placement.
  static engine::GameObject* InstantiateGameObjSync(engine::GameObject* original, engine::Transform* parent);
  static engine::GameObject* InstantiateGameObjSync(const std::string& path, bool cache = true);
  static engine::GameObject* InstantiateGameObjSync(const std::string& path, engine::GameObject* parent,
                                                    bool _isChild = true, bool cache = true);
  // With a parent: world position = parent's + `_pos` (not rotated), world Euler angles =
  // parent's + `_rot`; made a child (keeping that placement) when `_isChild`. Without one:
  // `_pos` and `_rot` in world space. Local scale `_size` in both cases.
  static engine::GameObject* InstantiateGameObjSync(const std::string& path, engine::GameObject* parent,
                                                    const engine::Vector3& _pos, const engine::Vector3& _rot,
                                                    const engine::Vector3& _size, bool _isChild = true,
                                                    bool cache = true);
  // The same with a rotation: world rotation = parent's * `_rot`.
  static engine::GameObject* InstantiateGameObjSync(const std::string& path, engine::GameObject* parent,
                                                    const engine::Vector3& _pos, const engine::Quaternion& _rot,
                                                    const engine::Vector3& _size, bool _isChild = true,
                                                    bool cache = true);
  // A routine: loads the template over frames, clones it under `parent` and hands the clone
  // to `callBack`. A template that does not load, or a parent gone meanwhile, ends it without
  // a callback.
  static engine::Routine InstantiateGameObjAsync(std::string path, engine::Transform* parent,
                                                 H_Action<engine::GameObject*> callBack = nullptr,
                                                 bool cache = true);

  template <class T>
  static T* InstantiateGameObjSync(engine::GameObject* original) {
    return ComponentOf<T>(InstantiateGameObjSync(original));
  }
  template <class T>
  static T* InstantiateGameObjSync(engine::GameObject* original, engine::Transform* parent) {
    return ComponentOf<T>(InstantiateGameObjSync(original, parent));
  }
  template <class T>
  static T* InstantiateGameObjSync(const std::string& path, bool cache = true) {
    return ComponentOf<T>(InstantiateGameObjSync(path, cache));
  }
  template <class T>
  static T* InstantiateGameObjSync(const std::string& path, engine::GameObject* parent, bool cache = true) {
    return ComponentOf<T>(InstantiateGameObjSync(path, parent, true, cache));
  }
  template <class T>
  static T* InstantiateGameObjSync(const std::string& path, engine::GameObject* parent, const engine::Vector3& _pos,
                                   const engine::Vector3& _rot, const engine::Vector3& _size, bool cache = true) {
    return ComponentOf<T>(InstantiateGameObjSync(path, parent, _pos, _rot, _size, true, cache));
  }

 private:
  template <class T>
  static T* ComponentOf(engine::GameObject* clone) {
    return clone ? clone->GetComponent<T>() : nullptr;
  }
  static engine::GameObject* CloneNamed(engine::GameObject* original, engine::Transform* parent);
  static engine::GameObject* LoadTemplate(const std::string& path, bool cache);
};
