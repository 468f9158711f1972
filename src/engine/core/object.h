#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/type_info.h"

namespace engine {

class FieldVisitor;
class Transform;
class World;

// Shared between an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
  Object* object = nullptr;
};

// Base of every engine object: scene objects, components and assets.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const { return StaticType(); }
  template <class T>
  bool Is() const {
    return GetType().IsA(T::StaticType());
  }

  const std::string& name() const { return name_; }
  virtual void set_name(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instanceId_; }
  std::string ToString() const;

  // The serialised fields, walked by the content reader, the cloner and the record mappers.
  virtual void Fields(FieldVisitor& visitor);

  // Deferred to the end of the frame, or after `delay` scaled seconds.
  static void Destroy(Object* obj, float delay = 0.0f);
  static void DestroyImmediate(Object* obj);
  static void DontDestroyOnLoad(Object* obj);

  bool IsDestroyed() const { return destroyed_; }
  bool IsDestroying() const { return destroying_; }
  const std::shared_ptr<LifeToken>& token() const { return token_; }

 protected:
  // Called once when the object is destroyed, before its handles read as null.
  virtual void DestroyNow();
  void MarkDestroyed();
  void MarkDestroying() { destroying_ = true; }

 private:
  friend class World;
  std::string name_;
  int instanceId_ = 0;
  bool destroyed_ = false;
  bool destroying_ = false;
  bool pendingDestroy_ = false;
  bool dontDestroyOnLoad_ = false;
  int worldSlot_ = -1;
  std::shared_ptr<LifeToken> token_;
};

// Weak handle: reads as null once the object is destroyed. It keeps the typed pointer next to
// the life token, so reading it needs no cast and works where T is only declared.
template <class T>
class Ref {
 public:
  using element_type = T;
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* obj) : ptr_(obj), token_(obj ? static_cast<const Object*>(obj)->token() : nullptr) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

  T* get() const { return token_ && token_->object ? ptr_ : nullptr; }
  T* operator->() const;
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }
  const std::shared_ptr<LifeToken>& token() const { return token_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  // An exact match for any pointer, so that `ref == ptr` is not ambiguous between the
  // conversion to T* and the one to Ref.
  template <class U>
    requires std::is_convertible_v<U*, const T*>
  friend bool operator==(const Ref& a, U* b) {
    return a.get() == static_cast<const T*>(b);
  }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

// Thrown when code calls through a handle whose object is gone.
class NullReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
T* Ref<T>::operator->() const {
  T* p = get();
  if (!p) throw NullReferenceError("The object of type '" + T::StaticType().name +
                                   "' has been destroyed or was never set.");
  return p;
}

// True when the pointer is set and its object is alive.
inline bool IsAlive(const Object* obj) { return obj && !obj->IsDestroyed(); }

}  // namespace engine
