/*
 * Creates and finds pools by template path, and routes objects back to them by the name on their
 * PoolObject. Both set-up paths load the template, clone it and register the pool; the blocking
 * one fills it at once, the routine adds one clone per frame. Getting and returning then go
 * through FindPool.
 */
#include "ui/lists/sg_resource_manager.h"

#include "engine/app/application.h"
#include "engine/scene/transform.h"
#include "framework/core/dbg_manager.h"
#include "framework/core/world_local.h"
#include "framework/resources/h_resource_manager.h"
#include "framework/tasks/game_tools.h"

namespace SG {

ENGINE_REGISTER(SGResourceManager);

namespace {
struct ManagerSlot {
  engine::Ref<SGResourceManager> instance;
};
constexpr const char* kMissingPrefab = "[ResourceManager] Invalide prefab name for pooling :";

engine::GameObject* LoadTemplate(const std::string& path) {
  // A resource of another type casts to null and counts as missing.
  return dynamic_cast<engine::GameObject*>(HResourceManager::GetResoucresSync(path, true, true));
}
}  // namespace

SGResourceManager* SGResourceManager::Instance() {
  auto& slot = framework::WorldLocal<ManagerSlot>();
  // A destroyed manager reads as null here, so a new one with no pools replaces it.
  if (SGResourceManager* m = slot.instance.get()) return m;
  engine::GameObject* go = engine::GameObject::New(kObjectName);
  SGResourceManager* m = go->AddComponent<SGResourceManager>();
  if (engine::Application::isPlaying())
    engine::Object::DontDestroyOnLoad(go);
  else
    DbgManager::LogWarning("[ResourceManager] You'd better ignore ResourceManager in Editor mode");
  slot.instance = m;
  return m;
}

Pool* SGResourceManager::FindPool(const std::string& poolName) {
  auto it = poolDict.find(poolName);
  return it == poolDict.end() ? nullptr : it->second.get();
}

void SGResourceManager::InitPool(const std::string& poolName, int size, PoolInflationType type) {
  if (FindPool(poolName)) return;
  engine::GameObject* prefab = LoadTemplate(poolName);
  if (!prefab) {
    DbgManager::LogError(std::string(kMissingPrefab) + poolName);
    return;
  }
  poolDict[poolName] = std::make_unique<Pool>(poolName, prefab, gameObject(), size, type, false);
}

engine::Routine SGResourceManager::InitPoolAsync(std::string poolName, int size, H_Action<> callBack,
                                                 PoolInflationType type) {
  if (FindPool(poolName)) {
    // The pool exists, so the caller is told at once, even if another call is still filling it.
    if (callBack) callBack();
    co_return;
  }
  engine::Ref<engine::GameObject> prefab;
  // The capture by reference holds because prefab lives in this routine's frame, which stays in
  // place while the load is awaited.
  H_Action<engine::GameObject*> loaded = [&prefab](engine::GameObject* go) { prefab = go; };
  engine::Coroutine load =
      GameTools::StartSliceCoroutine(HResourceManager::GetResoucresAsync<engine::GameObject>(poolName, loaded, true));
  if (load) co_await load;
  if (!prefab.get()) {
    DbgManager::LogError(std::string(kMissingPrefab) + poolName);
    co_return;
  }
  auto pool = std::make_unique<Pool>(poolName, prefab.get(), gameObject(), size, type, true);
  Pool* raw = pool.get();
  // Registered before filling, so requests during the fill already find the pool and can grow it.
  poolDict[poolName] = std::move(pool);
  engine::Coroutine fill = GameTools::StartSliceCoroutine(raw->populatePoolAysnc(size, callBack));
  if (fill) co_await fill;
}

engine::GameObject* SGResourceManager::GetObjectFromPool(const std::string& poolName, bool autoActive,
                                                         int autoCreate) {
  // Only a positive autoCreate makes a missing pool, loading its template in this call; with 0 the
  // result is null.
  if (autoCreate > 0 && !FindPool(poolName)) InitPool(poolName, autoCreate, PoolInflationType::INCREMENT);
  Pool* pool = FindPool(poolName);
  return pool ? pool->NextAvailableObject(autoActive) : nullptr;
}

void SGResourceManager::ReturnObjectToPool(engine::GameObject* go) {
  if (!go) return;
  PoolObject* po = go->GetComponent<PoolObject>();
  if (!po) return;
  if (Pool* pool = FindPool(po->poolName)) pool->ReturnObjectToPool(po);
}

void SGResourceManager::ReturnTransformToPool(engine::Transform* t) {
  if (!t) return;
  // The pool does not turn objects back on, so whoever takes this one next must activate it.
  t->gameObject()->SetActive(false);
  t->SetParent(nullptr);
  ReturnObjectToPool(t->gameObject());
}

}  // namespace SG
