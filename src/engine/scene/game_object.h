#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;
class Transform;

// A scene object: a name, a layer, a tag, an active flag and its components, the first of
// which is always its Transform (or RectTransform).
class GameObject : public Object {
  ENGINE_OBJECT(GameObject, Object)

  GameObject();
  ~GameObject() override;

  // A new root object in the active scene (null, with an error, once the app is quitting).
  static GameObject* New(std::string name = "New Game Object");
  template <class... C>
  static GameObject* NewWith(std::string name) {
    GameObject* go = New(std::move(name));
    if (go) (go->AddComponent<C>(), ...);
    return go;
  }

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  // Components share the name, also when read through Object (logs, tools).
  void set_name(std::string name) override;

  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }
  void SetLayerRecursively(int layer);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(T::StaticType()));
  }
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  Component* GetComponent(const TypeInfo& type) const;
  Component* GetComponent(std::string_view typeName) const;
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetOrAddComponent() {
    T* c = GetComponent<T>();
    return c ? c : AddComponent<T>();
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Every component that has the method gets the call; a missing receiver is logged when one
  // is required.
  void SendMessage(std::string_view method, const MethodArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void SendMessageUpwards(std::string_view method, const MethodArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void BroadcastMessage(std::string_view method, const MethodArg& arg = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);

  // An active object by name at any depth, or by "/" path from a root ("Main/PlayerFollower").
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  static void RegisterMethods(MethodTable& t);

 protected:
  void DestroyNow() override;

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  friend class Component;
  void ReplaceTransform(std::unique_ptr<Transform> t);
  // Walks the subtree after an activation change.
  void UpdateActiveInHierarchy(bool parentActive);
  int CallSendMessage(std::string_view method, const MethodArg& arg);

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  int layer_ = 0;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
};

}  // namespace engine
#include "engine/scene/component_lookup.h"
