#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "framework/core/h_action.h"
#include "ui/lists/pool_object.h"

namespace SG {

// One template's clones. The bottom of the stack is the first clone and is never handed out:
// further clones are made from the stack's top, an object already in memory.
class Pool {
 public:
  Pool(const std::string& poolName, engine::GameObject* poolObjectPrefab, engine::GameObject* rootPoolObj,
       int initialCount, PoolInflationType type, bool async);

  // Null when the pool is empty (its template was missing) or its clones were destroyed.
  engine::GameObject* NextAvailableObject(bool autoActive);
  void ReturnObjectToPool(PoolObject* po);
  void AddObjectToPool(PoolObject* po);
  void populatePool(int initialCount);
  engine::Routine populatePoolAysnc(int initialCount, H_Action<> callBack);

  int stackCount() const { return static_cast<int>(availableObjStack.size()); }

  std::vector<engine::Ref<PoolObject>> availableObjStack;  // back is the top
  engine::Ref<engine::GameObject> rootObj;
  PoolInflationType inflationType = PoolInflationType::INCREMENT;
  std::string poolName;
  int objectsInUse = 0;

 private:
  // A clone of the top object with its cell initialised, or null.
  PoolObject* CloneTop();
  void DropDeadTop();
};

}  // namespace SG
