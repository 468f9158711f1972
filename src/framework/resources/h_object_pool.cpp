/*
 * Hands out pooled game objects through static calls that find the current world's manager, then
 * the pool for a path or template, and let that pool's Pop or Push do the work. A take creates a
 * missing manager or pool; a give-back creates no pool, so an object whose pool is unknown is left
 * as it is. Preloading is built on the same calls: it takes a number of objects and then gives
 * them back.
 */
#include "framework/resources/h_object_pool.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/math/vector3.h"
#include "engine/routine/waits.h"
#include "engine/scene/transform.h"
#include "framework/core/world_local.h"

ENGINE_REGISTER(HObjectPool);

namespace {
struct ObjectPoolSlot {
  engine::Ref<HObjectPool> m_HObjectPool;
};

// Pool objects sit away from the play area.
constexpr engine::Vector3 kPoolPosition{0, 100, 100};
// The spread preload waits a frame after every this many takes.
constexpr int kTakesPerFrame = 5;
}  // namespace

HObjectPool* HObjectPool::Instance() {
  auto& slot = framework::WorldLocal<ObjectPoolSlot>();
  if (!slot.m_HObjectPool) {
    engine::GameObject* go = engine::GameObject::New(kObjectName);
    if (!go) return nullptr;  // the app is quitting
    // Keeps the manager, and with it the pools parented to it, across scene loads.
    engine::Object::DontDestroyOnLoad(go);
    slot.m_HObjectPool = go->AddComponent<HObjectPool>();
  }
  return slot.m_HObjectPool.get();
}

engine::GameObject* HObjectPool::MakePoolObject(const std::string& name) {
  engine::GameObject* go = engine::GameObject::New(name);
  if (!go) return nullptr;
  go->transform()->SetParent(transform(), true);
  go->transform()->set_position(kPoolPosition);
  return go;
}

// Also null when the entry's pool was destroyed; GetPrefab then makes a new pool, which replaces
// the entry.
HSimpleObjectPool* HObjectPool::FindPathPool(const std::string& path) const {
  auto it = pools.find(path);
  return it == pools.end() ? nullptr : it->second.get();
}

HSimpleObjectPool* HObjectPool::MakePathPool(const std::string& path) {
  engine::GameObject* go = MakePoolObject(path);
  if (!go) return nullptr;
  auto* pool = go->AddComponent<HSimpleObjectPool>();  // wakes before its path is set
  pool->prefabPath = path;
  pools[path] = pool;
  return pool;
}

HTemplateObjectPool* HObjectPool::FindTemplatePool(const engine::GameObject* templateObj) const {
  // The instance id is the key, so two templates with the same name get separate pools. Callers
  // check that templateObj is alive before this dereference.
  auto it = templateObject.find(templateObj->GetInstanceID());
  return it == templateObject.end() ? nullptr : it->second.get();
}

HTemplateObjectPool* HObjectPool::MakeTemplatePool(engine::GameObject* templateObj) {
  engine::GameObject* go = MakePoolObject(templateObj->name());
  if (!go) return nullptr;
  auto* pool = go->AddComponent<HTemplateObjectPool>();  // wakes before its template is set
  pool->template_ = templateObj;
  // With this set, Pop activates the object it hands out and Push deactivates the one it gets
  // back.
  pool->hideDisable = true;
  templateObject[templateObj->GetInstanceID()] = pool;
  return pool;
}

engine::GameObject* HObjectPool::GetPrefab(const std::string& path) {
  if (path.empty()) {
    engine::Log::Error("Prefab是空的");
    return nullptr;
  }
  HObjectPool* manager = Instance();
  if (!manager) return nullptr;
  HSimpleObjectPool* pool = manager->FindPathPool(path);
  if (!pool) pool = manager->MakePathPool(path);
  return pool ? pool->Pop() : nullptr;
}

void HObjectPool::PushPrefab(const std::string& path, engine::GameObject* obj) {
  HObjectPool* manager = Instance();
  if (HSimpleObjectPool* pool = manager ? manager->FindPathPool(path) : nullptr) pool->Push(obj);
}

engine::GameObject* HObjectPool::GetPrefab_Template(engine::GameObject* templateObj) {
  if (!engine::IsAlive(templateObj)) {
    engine::Log::Error("HObjectPool: the template to take from is null or destroyed");
    return nullptr;
  }
  HObjectPool* manager = Instance();
  if (!manager) return nullptr;
  HTemplateObjectPool* pool = manager->FindTemplatePool(templateObj);
  if (!pool) pool = manager->MakeTemplatePool(templateObj);
  return pool ? pool->Pop() : nullptr;
}

void HObjectPool::PusPrefab(engine::GameObject* templateObj, engine::GameObject* obj) {
  // Without a live template there is no id to look the pool up by, so obj is left untouched.
  if (!engine::IsAlive(templateObj)) return;
  HObjectPool* manager = Instance();
  if (HTemplateObjectPool* pool = manager ? manager->FindTemplatePool(templateObj) : nullptr) pool->Push(obj);
}

// Each preload keeps the objects it took in its own list, so that a preload started from
// inside a take (a template whose wake preloads) cannot drop another's objects.
void HObjectPool::PreloadPrefab(const std::string& path, int count) {
  // The objects are all taken before the first is given back; otherwise each take would get the
  // same idle object again. With one idle object and a count of 3, the takes use that one and make
  // two more, and then three go back.
  std::vector<engine::Ref<engine::GameObject>> taken;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* obj = GetPrefab(path);
    if (!obj) break;  // nothing can be made for this path
    taken.emplace_back(obj);
  }
  // The Ref tests false for an object destroyed since it was taken, which is then skipped.
  for (auto& obj : taken)
    if (obj) PushPrefab(path, obj.get());
}

// Works like PreloadPrefab. A dead template makes the first take log an error and return null, so
// the loop ends at once.
void HObjectPool::PreloadPrefab_Template(engine::GameObject* templateObj, int count) {
  std::vector<engine::Ref<engine::GameObject>> taken;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* obj = GetPrefab_Template(templateObj);
    if (!obj) break;
    taken.emplace_back(obj);
  }
  for (auto& obj : taken)
    if (obj) PusPrefab(templateObj, obj.get());
}

// path is taken by value because it is used again after each wait. The objects stay taken across
// the waits, and none is idle in the pool until the final loop.
engine::Routine HObjectPool::PreloadPrefabAsync(std::string path, int count) {
  std::vector<engine::Ref<engine::GameObject>> taken;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* obj = GetPrefab(path);
    if (!obj) break;
    taken.emplace_back(obj);
    // The test also holds for i = 0, so the waits follow takes 1, 6, 11 and so on; a count of 7
    // waits twice.
    if (i % kTakesPerFrame == 0) co_await engine::NextFrame{};
  }
  for (auto& obj : taken)
    if (obj) PushPrefab(path, obj.get());
}

void HObjectPool::ClearPrefab(const std::string& path) { (void)path; }
