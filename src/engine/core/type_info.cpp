/*
 * Finds types by name, and methods by name along a type's base chain. Registration stores pointers
 * in one shared map, so a TypeInfo must stay alive at a fixed address.
 */
#include "engine/core/type_info.h"

#include <algorithm>
#include <mutex>

#include "engine/core/log.h"

namespace engine {
namespace {
// A function-local static, so the map exists whichever source file registers first.
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}
}  // namespace

// The result points into the vector, so adding another binding can invalidate it.
const MethodBinding* MethodTable::Find(std::string_view name) const {
  for (auto& b : bindings_)
    if (b.name == name) return &b;
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

// The nearest type wins: a binding in a derived class hides a base's binding of the same name.
const MethodBinding* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (const MethodBinding* m = t->methods.Find(method)) return m;
  return nullptr;
}

bool TypeRegistry::Register(const TypeInfo& type) {
  // emplace keeps an existing entry, so a second type under a taken name is refused, while
  // registering the same type again succeeds.
  auto [it, inserted] = Types().emplace(type.name, &type);
  if (!inserted && it->second != &type) {
    Log::Error("Type registered twice under one name: " + type.name);
    return false;
  }
  return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::DerivedFrom(const TypeInfo& base, bool concreteOnly) {
  std::vector<const TypeInfo*> out;
  for (auto& [name, t] : Types())
    if (t->IsA(base) && (!concreteOnly || !t->IsAbstract())) out.push_back(t);
  return out;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [name, t] : Types()) out.push_back(t);
  return out;
}

}  // namespace engine
