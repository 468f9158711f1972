/*
 * Hands out numeric ids for view names and finds the name behind an id, both through one table per
 * world, locked for each access. Entries are added on first request and not erased, so a name
 * keeps its id.
 */
#include "ui/framework/view_id.h"

#include <map>
#include <mutex>

#include "framework/core/world_local.h"

namespace {
struct ViewIdTable {
  std::mutex lock;  // the table is safe for concurrent use, though only the main thread asks
  std::map<std::string, uint32_t, std::less<>> viewIDDic;
};
ViewIdTable& Table() { return framework::WorldLocal<ViewIdTable>(); }
}  // namespace

uint32_t ViewID::GetViewID(std::string_view viewName) {
  ViewIdTable& table = Table();
  std::lock_guard<std::mutex> hold(table.lock);
  if (auto it = table.viewIDDic.find(viewName); it != table.viewIDDic.end()) return it->second;
  // The first name gets 1000 and the second 1001; as nothing is erased, the size never repeats.
  const auto id = static_cast<uint32_t>(table.viewIDDic.size() + 1000);
  table.viewIDDic.emplace(std::string(viewName), id);
  return id;
}

std::string ViewID::GetViewName(uint32_t id) {
  ViewIdTable& table = Table();
  std::lock_guard<std::mutex> hold(table.lock);
  for (const auto& [name, value] : table.viewIDDic)
    if (value == id) return name;
  return "None View Name";
}
