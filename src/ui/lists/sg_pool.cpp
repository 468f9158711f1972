/*
 * Keeps a stack of idle clones of one template and hands them out from the top. The constructor
 * makes the first clone, and later ones are copied from whichever object is on top, so the
 * template itself is needed only once. A request grows the stack when it would take the last
 * entry, and a return pushes the object back if its pool name matches.
 */
#include "ui/lists/sg_pool.h"

#include <algorithm>

#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "framework/core/dbg_manager.h"
#include "ui/lists/scroll_cell.h"

namespace SG {

namespace {
PoolObject* MarkPooled(engine::GameObject* go, const std::string& name) {
  // A copy of a pooled object may already carry the component, so it is reused and only its name
  // is set.
  PoolObject* po = go->GetOrAddComponent<PoolObject>();
  po->poolName = name;
  return po;
}
}  // namespace

Pool::Pool(const std::string& name, engine::GameObject* poolObjectPrefab, engine::GameObject* rootPoolObj,
           int initialCount, PoolInflationType type, bool async) {
  if (!poolObjectPrefab) return;
  poolName = name;
  inflationType = type;
  engine::GameObject* root = engine::GameObject::New(name + "Pool");
  if (rootPoolObj) root->transform()->SetParent(rootPoolObj->transform(), false);
  rootObj = root;
  engine::GameObject* first = engine::Instantiate(poolObjectPrefab);
  InitScrollCell(first);
  AddObjectToPool(MarkPooled(first, poolName));
  // The first clone comes on top of the count: initialCount 5 leaves six entries. An async pool
  // holds just the first until populatePoolAysnc runs.
  if (!async) populatePool(std::max(initialCount, 1));
}

void Pool::AddObjectToPool(PoolObject* po) {
  po->gameObject()->set_name("Item");
  availableObjStack.emplace_back(po);
  po->isPooled = true;
  if (engine::GameObject* root = rootObj.get()) po->transform()->SetParent(root->transform(), false);
}

void Pool::DropDeadTop() {
  while (!availableObjStack.empty() && !availableObjStack.back().get()) availableObjStack.pop_back();
}

PoolObject* Pool::CloneTop() {
  DropDeadTop();
  if (availableObjStack.empty()) return nullptr;
  engine::GameObject* clone = engine::Instantiate(availableObjStack.back()->gameObject());
  InitScrollCell(clone);
  return MarkPooled(clone, poolName);
}

void Pool::populatePool(int initialCount) {
  for (int i = 0; i < initialCount; ++i) {
    PoolObject* po = CloneTop();
    if (!po) return;
    AddObjectToPool(po);
  }
}

engine::Routine Pool::populatePoolAysnc(int initialCount, H_Action<> callBack) {
  for (int i = 0; i < initialCount; ++i) {
    PoolObject* po = CloneTop();
    if (!po) break;
    // The clone is in no stack during the wait and may be destroyed meanwhile, so it is held by a
    // Ref and checked again.
    engine::Ref<PoolObject> keep(po);
    co_await engine::NextFrame{};
    if (keep.get()) AddObjectToPool(keep.get());
  }
  if (callBack) callBack();
}

engine::GameObject* Pool::NextAvailableObject(bool /*autoActive: objects keep their state*/) {
  DropDeadTop();
  if (availableObjStack.empty()) {
    DbgManager::LogError("[ResourceManager] pool has no object to clone: " + poolName);
    return nullptr;
  }
  // One entry to give and one to clone from are needed. With DOUBLE, 1 idle and 7 in use add 8
  // clones; INCREMENT adds one.
  if (availableObjStack.size() < 2) {
    int more = inflationType == PoolInflationType::DOUBLE ? stackCount() + std::max(objectsInUse, 0) : 1;
    populatePool(more);
  }
  if (availableObjStack.size() < 2) return nullptr;
  PoolObject* po = availableObjStack.back().get();
  availableObjStack.pop_back();
  ++objectsInUse;
  po->isPooled = false;
  return po->gameObject();
}

void Pool::ReturnObjectToPool(PoolObject* po) {
  if (!po) return;
  if (po->poolName != poolName) {
    DbgManager::LogErrorFormat("Trying to add object to incorrect pool {0} {1}", po->poolName, poolName);
    return;
  }
  --objectsInUse;
  if (!po->isPooled) AddObjectToPool(po);
}

}  // namespace SG
