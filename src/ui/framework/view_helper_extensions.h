#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace ViewHelper {

// Child lookups and number parsing for screen code.
class Extensions {
 public:
  // Malformed text logs an error and gives 0.
  static int32_t ToInt32(const std::string& value);
  static uint32_t ToUInt32(const std::string& value);

  // The child at the "/" path, or null after logging the path as an error.
  static engine::GameObject* F(engine::GameObject* obj, const std::string& path);
  static engine::GameObject* F(engine::Transform* transform, const std::string& path);
  template <class T>
  static T* F(engine::GameObject* obj, const std::string& path) {
    engine::GameObject* child = F(obj, path);
    return child ? child->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* F(engine::Transform* transform, const std::string& path) {
    engine::GameObject* child = F(transform, path);
    return child ? child->GetComponent<T>() : nullptr;
  }
};

}  // namespace ViewHelper
