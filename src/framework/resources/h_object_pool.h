#pragma once
#include <map>
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "framework/resources/h_simple_object_pool.h"
#include "framework/resources/h_template_object_pool.h"

// The pool manager, on the persistent object "[ObjectPool]": one pool per resource path and
// one per template object, each made on first take as a child object of the manager and never
// removed. Idle objects wait deactivated in the hierarchy. Main thread only.
class HObjectPool : public engine::Behaviour {
  ENGINE_OBJECT(HObjectPool, engine::Behaviour)

  static constexpr const char* kObjectName = "[ObjectPool]";

  // The manager of the current world, made on first use (again after it was destroyed);
  // null once the app is quitting.
  static HObjectPool* Instance();

  // An active object from the path's pool, under its "Show"; null for an empty path (logged)
  // or a path without a template.
  static engine::GameObject* GetPrefab(const std::string& path);
  // Gives the object back to the path's pool; without a pool for the path nothing happens.
  static void PushPrefab(const std::string& path, engine::GameObject* obj);
  // Makes sure the path's pool holds at least `count` idle objects.
  static void PreloadPrefab(const std::string& path, int count);
  // The same spread over frames, about five takes a frame: a routine for the caller to start.
  static engine::Routine PreloadPrefabAsync(std::string path, int count);

  static engine::GameObject* GetPrefab_Template(engine::GameObject* templateObj);
  static void PusPrefab(engine::GameObject* templateObj, engine::GameObject* obj);
  static void PreloadPrefab_Template(engine::GameObject* templateObj, int count);

  void ClearPrefab(const std::string& path);

  std::map<std::string, engine::Ref<HSimpleObjectPool>> pools;        // by resource path
  std::map<int, engine::Ref<HTemplateObjectPool>> templateObject;      // by template instance id

 private:
  HSimpleObjectPool* FindPathPool(const std::string& path) const;
  HSimpleObjectPool* MakePathPool(const std::string& path);
  HTemplateObjectPool* FindTemplatePool(const engine::GameObject* templateObj) const;
  HTemplateObjectPool* MakeTemplatePool(engine::GameObject* templateObj);
  engine::GameObject* MakePoolObject(const std::string& name);
};
