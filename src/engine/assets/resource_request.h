#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/routine/async_operation.h"

namespace engine {

// An asynchronous load by path and kind. It completes no earlier than the next frame; then
// asset() is the loaded object, or null when it is missing or broken (the log says which).
class ResourceRequest : public AsyncOperation {
 public:
  std::string path;
  const TypeInfo* kind = nullptr;

  Object* asset() const { return asset_.get(); }
  template <class T>
  T* asset() const {
    return dynamic_cast<T*>(asset_.get());
  }

 private:
  friend class ResourceCache;
  Ref<Object> asset_;
  int requestFrame_ = 0;
};

}  // namespace engine
