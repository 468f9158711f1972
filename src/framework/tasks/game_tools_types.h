#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/type_info.h"
#include "framework/tasks/code_module.h"

namespace framework {

// A serialised field of a type, as its FieldVisitor lists it.
struct FieldDescription {
  std::string name;
  size_t kind = 0;  // index of the engine::FieldRef alternative
};

// Type discovery and field lookup over the game's type registry.
class GameToolsTypes {
 public:
  template <class T>
  using WhereTypePass = std::function<bool(T)>;

  static const CodeModule& ass();

  // Concrete registered types usable as T, passing `where` when given.
  template <class T>
  static std::vector<const engine::TypeInfo*> GetAssignableType(
      const CodeModule& ass, const WhereTypePass<const engine::TypeInfo&>& where = nullptr) {
    (void)ass;
    std::vector<const engine::TypeInfo*> out;
    for (const engine::TypeInfo* type : engine::TypeRegistry::DerivedFrom(T::StaticType(), true))
      if (!where || where(*type)) out.push_back(type);
    return out;
  }

  // One instance of each of those types, made through the module; those passing `where` stay.
  template <class T>
  static std::vector<std::unique_ptr<T>> GetAssignableTypeInstance(
      const CodeModule& ass, const WhereTypePass<T&>& where = nullptr) {
    std::vector<std::unique_ptr<T>> out;
    for (const engine::TypeInfo* type : GetAssignableType<T>(ass)) {
      std::unique_ptr<engine::Object> made = ass.CreateInstance(type->name);
      auto* typed = dynamic_cast<T*>(made.get());
      if (!typed) continue;
      made.release();
      std::unique_ptr<T> instance(typed);
      if (!where || where(*instance)) out.push_back(std::move(instance));
    }
    return out;
  }

  // Cached by `type`: a second call returns the first answer whatever its other arguments.
  static const std::vector<const engine::TypeInfo*>& GetChildTypes(const CodeModule& ass,
                                                                   const engine::TypeInfo& type,
                                                                   bool addAbstract = false);

  template <class E>
  static std::optional<E> ToEnum(const std::string& p) {
    auto value = engine::EnumValueOf(engine::EnumNames<E>(), p, false);
    if (!value) return std::nullopt;
    return static_cast<E>(*value);
  }

  // Serialised fields in declaration order (cached); empty for a type that cannot be made.
  static const std::vector<FieldDescription>& GetFields(const engine::TypeInfo& type);
  // A repeated name finds its last field.
  static const FieldDescription* GetField(const engine::TypeInfo& type, const std::string& fieldName);
};

}  // namespace framework
