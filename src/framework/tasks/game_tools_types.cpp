/*
 * Answers questions about registered types, and computes derived types and field lists once per
 * type. Fields are found by creating a throwaway object and letting it report them to a visitor.
 * GetField relies on GetFields having filled the by-name map, so the two field caches must be
 * filled together.
 */
#include "framework/tasks/game_tools_types.h"

#include "engine/core/fields.h"
#include "framework/core/world_local.h"

namespace framework {
namespace {
// Keyed by the address of the TypeInfo. Map nodes do not move on insertion, so references handed
// out stay valid while other types are added.
struct TypeCaches {
  std::map<const engine::TypeInfo*, std::vector<const engine::TypeInfo*>> childTypeCache;
  std::map<const engine::TypeInfo*, std::vector<FieldDescription>> fieldsCache;
  std::map<const engine::TypeInfo*, std::map<std::string, FieldDescription>> fieldCache;
};
TypeCaches& Caches() { return WorldLocal<TypeCaches>(); }

class FieldLister : public engine::FieldVisitor {
 public:
  std::vector<FieldDescription> fields;
  void Visit(std::string_view name, engine::FieldRef field) override {
    fields.push_back({std::string(name), field.value.index()});
  }
};
}  // namespace

const CodeModule& GameToolsTypes::ass() {
  static const CodeModule m_Ass;
  return m_Ass;
}

const std::vector<const engine::TypeInfo*>& GameToolsTypes::GetChildTypes(const CodeModule&,
                                                                          const engine::TypeInfo& type,
                                                                          bool addAbstract) {
  auto& cache = Caches().childTypeCache;
  auto it = cache.find(&type);
  if (it != cache.end()) return it->second;
  return cache.emplace(&type, engine::TypeRegistry::DerivedFrom(type, !addAbstract)).first->second;
}

const std::vector<FieldDescription>& GameToolsTypes::GetFields(const engine::TypeInfo& type) {
  auto& caches = Caches();
  auto it = caches.fieldsCache.find(&type);
  if (it != caches.fieldsCache.end()) return it->second;
  FieldLister lister;
  // A type without a `create` function gets an empty list, which is cached like any other.
  if (type.create) {
    std::unique_ptr<engine::Object> prototype = type.create();
    prototype->Fields(lister);
  }
  auto& byName = caches.fieldCache[&type];
  // Copies into the name map must be made before the list is moved into fieldsCache below.
  for (const auto& f : lister.fields) byName.insert_or_assign(f.name, f);
  return caches.fieldsCache.emplace(&type, std::move(lister.fields)).first->second;
}

const FieldDescription* GameToolsTypes::GetField(const engine::TypeInfo& type, const std::string& fieldName) {
  // Called for its side effect of filling fieldCache; the returned pointer refers into that cache.
  GetFields(type);
  auto& byName = Caches().fieldCache[&type];
  auto it = byName.find(fieldName);
  return it == byName.end() ? nullptr : &it->second;
}

}  // namespace framework
