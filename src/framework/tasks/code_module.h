#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace framework {

// The app's main code module: every engine type of the game registers itself (ENGINE_REGISTER)
// before main runs, so the registry stands in for run-time class discovery.
class CodeModule {
 public:
  // Every registered type, in the registry's (name) order.
  std::vector<const engine::TypeInfo*> Types() const { return engine::TypeRegistry::All(); }
  const engine::TypeInfo* GetType(std::string_view fullName) const {
    return engine::TypeRegistry::Find(fullName);
  }
  // Null for an unknown or abstract type.
  std::unique_ptr<engine::Object> CreateInstance(std::string_view fullName) const {
    const engine::TypeInfo* type = GetType(fullName);
    return type && type->create ? type->create() : nullptr;
  }
};

}  // namespace framework
