#pragma once
#include <map>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace framework {

// Scene-object search, creation and the layer-based hide of the toolbox.
class GameToolsScene {
 public:
  static std::string GetPath(const engine::Transform* transform, const std::string& splitter = "/");
  // True, with the names below `parent` down to `child`, when `child` lies strictly below it;
  // otherwise false with the child's own name.
  static bool GetLocalPath(const engine::Transform* parent, const engine::Transform* child,
                           std::string& path);
  // Depth first: each child is tested before its own children.
  static engine::Transform* FindChildWithContainsName(const engine::Transform* parent,
                                                      const std::string& name);
  static engine::Transform* FindChildWithEqualsName(const engine::Transform* parent,
                                                    const std::string& name);
  static engine::GameObject* FindOrNewGameObject(const std::string& _Name);
  static engine::Transform* FindOrCreat(engine::Transform* transform, const std::string& name);
  template <class T>
  static T* FindOrCreatComponent(const std::string& name) {
    engine::GameObject* go = FindOrNewGameObject(name);
    return go ? go->GetOrAddComponent<T>() : nullptr;
  }
  template <class T>
  static T* FindOrCreatComponent(engine::Transform* transform, const std::string& name) {
    engine::Transform* t = FindOrCreat(transform, name);
    return t ? t->gameObject()->GetOrAddComponent<T>() : nullptr;
  }

  // Hides by moving the object to IgnoreDisplayLayer (remembering its layer); showing moves a
  // hidden object back to its remembered layer, or to "Default".
  static void ActiveObjectSingle(engine::GameObject* obj, bool active);
  static void ActiveObject(engine::GameObject* obj, bool active);
  static void ShowObjectAndChild(engine::GameObject* _object, int _layer);
  static void SetActive(engine::GameObject* _gameObject, bool _active);
  static void SetParen(engine::Transform* _paren, engine::Transform* _child);
  static void DontDestroyObject(engine::GameObject* gameObject);
  // A handle only: a raw pointer to a destroyed object may point at freed memory.
  template <class T>
  static bool IsNull(const engine::Ref<T>& obj) {
    return !obj;
  }

  // The layer "IgnoreDisplay".
  static int IgnoreDisplayLayer();
  static std::map<int, int>& instanceLayer();
};

}  // namespace framework
