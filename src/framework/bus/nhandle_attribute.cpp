/*
 * Holds one handler table per class and gathers a class's own and inherited bindings into a single
 * list. Register fills the shared map, and Collect runs Find over the chain of base types.
 */
#include "framework/bus/nhandle_attribute.h"

#include <map>

#include "framework/bus/msg_manager.h"

namespace {
std::map<const engine::TypeInfo*, NHandleTable>& Tables() {
  // Being local to the function, the map is built on first use, so static initialisers in other
  // source files can register in whatever order they run.
  static std::map<const engine::TypeInfo*, NHandleTable> tables;  // filled at static init only
  return tables;
}
}  // namespace

NHandleAttribute::NHandleAttribute(std::string_view notificationName)
    : Notification(MsgManager::GetMsg(notificationName)) {}

bool NHandleRegistry::Register(const engine::TypeInfo& type, NHandleTable table) {
  Tables().insert_or_assign(&type, std::move(table));
  return true;
}

const NHandleTable* NHandleRegistry::Find(const engine::TypeInfo& type) {
  auto it = Tables().find(&type);
  return it == Tables().end() ? nullptr : &it->second;
}

std::vector<const NHandleBinding*> NHandleRegistry::Collect(const engine::TypeInfo& type) {
  std::vector<const engine::TypeInfo*> chain;
  // The chain runs from derived to base and is then read backwards: for C over B over A it holds
  // C, B, A, and the bindings come out A, B, C.
  for (const engine::TypeInfo* t = &type; t; t = t->base) chain.push_back(t);
  // These pointers lead into the stored tables, so registering a type again would invalidate those
  // already collected for it.
  std::vector<const NHandleBinding*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (const NHandleTable* table = Find(**it))
      for (const auto& b : table->bindings()) out.push_back(&b);
  return out;
}
