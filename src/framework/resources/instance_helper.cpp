/*
 * Clones templates, given directly or by resource path, and places the clones in the scene. Path
 * calls load the template through HResourceManager, clone it under its own name and then set
 * parent, position, rotation and scale. Every clone goes through one helper that rejects dead
 * templates, and a failure is logged and gives null. The routine form loads over frames and hands
 * the clone to a callback, which is not called on failure.
 */
#include "framework/resources/instance_helper.h"

#include <memory>

#include "engine/math/color.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "framework/core/dbg_manager.h"
#include "framework/core/world_local.h"
#include "framework/resources/h_resource_manager.h"
#include "framework/tasks/game_tools.h"

ENGINE_REGISTER(InstanceHelper);

namespace {
struct InstanceHelperSlot {
  engine::Ref<InstanceHelper> instance;
};
}  // namespace

InstanceHelper* InstanceHelper::Instance() {
  auto& slot = framework::WorldLocal<InstanceHelperSlot>();
  // The handle also turns false when the host object was destroyed, so the next access makes a new
  // one.
  if (!slot.instance) {
    engine::GameObject* go = engine::GameObject::New(kObjectName);
    if (!go) return nullptr;  // the app is quitting
    slot.instance = go->AddComponent<InstanceHelper>();
  }
  return slot.instance.get();
}

engine::GameObject* InstanceHelper::CloneNamed(engine::GameObject* original, engine::Transform* parent) {
  if (!engine::IsAlive(original)) {
    DbgManager::LogError("InstanceHelper: the template to clone is null or destroyed");
    return nullptr;
  }
  engine::GameObject* clone = engine::Instantiate(original, parent, false);
  // Replaces the name the engine gave the clone, so lookups by the template's name find it.
  if (clone) clone->set_name(original->name());
  return clone;
}

// The load is untyped, so an asset of another kind can come back; it is logged with its type name
// and treated as missing.
engine::GameObject* InstanceHelper::LoadTemplate(const std::string& path, bool cache) {
  engine::Object* asset = HResourceManager::GetResoucresSync(path, true, cache);
  if (!asset) {
    DbgManager::LogError(path + "::Null");
    return nullptr;
  }
  auto* original = dynamic_cast<engine::GameObject*>(asset);
  if (!original) DbgManager::LogError(path + "::Null (the asset there is a " + asset->GetType().name + ")");
  return original;
}

engine::GameObject* InstanceHelper::InstantiateGameObjSync(engine::GameObject* original) {
  return CloneNamed(original, nullptr);
}

// Despite its name this clones at once and returns the finished object; only the overload that
// takes a path waits over frames.
engine::GameObject* InstanceHelper::InstantiateGameObjAsync(engine::GameObject* original) {
  return CloneNamed(original, nullptr);
}

engine::GameObject* InstanceHelper::InstantiateGameObjSync(engine::GameObject* original, engine::Transform* parent) {
  return CloneNamed(original, parent);
}

engine::GameObject* InstanceHelper::InstantiateGameObjSync(const std::string& path, bool cache) {
  engine::GameObject* original = LoadTemplate(path, cache);
  return original ? CloneNamed(original, nullptr) : nullptr;
}

// Zero offsets put the clone at the parent's position and rotation, or at the world origin without
// one. Its local scale becomes one, whatever the template had.
engine::GameObject* InstanceHelper::InstantiateGameObjSync(const std::string& path, engine::GameObject* parent,
                                                           bool _isChild, bool cache) {
  return InstantiateGameObjSync(path, parent, engine::Vector3::zero(), engine::Vector3::zero(),
                                engine::Vector3::one(), _isChild, cache);
}

engine::GameObject* InstanceHelper::InstantiateGameObjSync(const std::string& path, engine::GameObject* parent,
                                                           const engine::Vector3& _pos, const engine::Vector3& _rot,
                                                           const engine::Vector3& _size, bool _isChild, bool cache) {
  engine::GameObject* go = InstantiateGameObjSync(path, cache);
  if (!go) return nullptr;
  engine::Transform* t = go->transform();
  if (parent) {
    engine::Transform* p = parent->transform();
    if (_isChild) t->SetParent(p, true);
    // The offset is added along world axes and is not turned by the parent: a parent at (1,0,0)
    // and an offset of (0,2,0) give (1,2,0). This holds also when `_isChild` is false and the
    // clone stays outside the parent.
    t->set_position(p->position() + _pos);
    t->set_eulerAngles(p->eulerAngles() + _rot);
  } else {
    t->set_position(_pos);
    t->set_eulerAngles(_rot);
  }
  // Set last because `SetParent` with the world pose kept recomputes the local scale.
  t->set_localScale(_size);
  return go;
}

engine::GameObject* InstanceHelper::InstantiateGameObjSync(const std::string& path, engine::GameObject* parent,
                                                           const engine::Vector3& _pos, const engine::Quaternion& _rot,
                                                           const engine::Vector3& _size, bool _isChild, bool cache) {
  engine::GameObject* go = InstantiateGameObjSync(path, cache);
  if (!go) return nullptr;
  engine::Transform* t = go->transform();
  if (parent) {
    engine::Transform* p = parent->transform();
    if (_isChild) t->SetParent(p, true);
    t->set_position(p->position() + _pos);
    // Composes the rotations, so `_rot` is applied in the parent's frame; the overload above adds
    // Euler angles instead, which can give another result.
    t->set_rotation(p->rotation() * _rot);
    engine::Debug::DrawRay(_pos, _rot * engine::Vector3::forward(), engine::Color::red(), 10.0f);
  } else {
    t->set_position(_pos);
    t->set_rotation(_rot);
  }
  t->set_localScale(_size);
  return go;
}

engine::Routine InstanceHelper::InstantiateGameObjAsync(std::string path, engine::Transform* parent,
                                                        H_Action<engine::GameObject*> callBack, bool cache) {
  // Remembered apart from the handle, because after the load a destroyed parent would look the
  // same as none given, and the clone would land at the scene's root.
  const bool hadParent = parent != nullptr;
  engine::Ref<engine::Transform> parentRef(parent);
  // Shared with the load, which may outlive this routine when it is stopped.
  auto original = std::make_shared<engine::Ref<engine::GameObject>>();
  LoadFinishCallBack<engine::GameObject> remember = [original](engine::GameObject* loaded) { *original = loaded; };
  engine::Routine load = HResourceManager::GetResoucresAsync<engine::GameObject>(path, remember, true, cache);
  engine::Coroutine loading = GameTools::StartSliceCoroutine(std::move(load));
  if (loading) co_await loading;
  // Empty when the asset is missing, is not a GameObject or was destroyed in the meantime.
  if (!*original) {
    DbgManager::LogError(path + "::Null");
    co_return;
  }
  if (hadParent && !parentRef) {
    DbgManager::LogError(path + ": the parent was destroyed while the template loaded");
    co_return;
  }
  engine::GameObject* clone = CloneNamed(original->get(), parentRef.get());
  if (clone && callBack) callBack(clone);
}
