/*
 * Hands out pooled objects by template path and takes them back. A pool must first be made with
 * InitPool or InitPoolAsync, or by a get with a positive autoCreate. A return needs only the
 * object, since its PoolObject names the pool.
 */
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "framework/core/h_action.h"
#include "ui/lists/sg_pool.h"

namespace SG {

// Named pools, one per template resource path; pools live as long as the app.
class SGResourceManager : public engine::Behaviour {
  ENGINE_OBJECT(SGResourceManager, engine::Behaviour)

  static constexpr const char* kObjectName = "ResourceManager";
  static SGResourceManager* Instance();

  void InitPool(const std::string& poolName, int size, PoolInflationType type = PoolInflationType::INCREMENT);
  engine::Routine InitPoolAsync(std::string poolName, int size, H_Action<> callBack,
                                PoolInflationType type = PoolInflationType::INCREMENT);
  engine::GameObject* GetObjectFromPool(const std::string& poolName, bool autoActive = true, int autoCreate = 0);
  void ReturnObjectToPool(engine::GameObject* go);
  void ReturnTransformToPool(engine::Transform* t);

  // Null until a pool of that name is registered.
  Pool* FindPool(const std::string& poolName);

  std::map<std::string, std::unique_ptr<Pool>> poolDict;
};

}  // namespace SG
