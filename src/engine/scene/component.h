#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// Part of a scene object. The lifecycle callbacks are public so that a type's overrides can be
// detected when it is registered; only the engine calls them.
class Component : public Object {
  ENGINE_OBJECT(Component, Object)

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  void set_name(std::string name) override;
  const std::string& name() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }

  void SendMessage(std::string_view method, const MethodArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

  // True when the component counts as on: Behaviours use their enabled flag.
  virtual bool IsEnabledSelf() const { return true; }
  bool isActiveAndEnabled() const;
  bool HasAwoken() const { return awoken_; }

  // Lifecycle, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // Hierarchy and layout notifications.
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}
  virtual void OnRectTransformDimensionsChange() {}
  virtual void OnCanvasGroupChanged() {}
  // Physics notifications (fixed step).
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

 protected:
  void DestroyNow() override;

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  int updateSlot_ = -1, lateSlot_ = -1, fixedSlot_ = -1, guiSlot_ = -1;
};

}  // namespace engine
