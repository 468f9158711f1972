/*
 * Turns notification names into numeric ids, adding an unseen name to a per-world map when it is
 * first asked for.
 */
#include "framework/bus/msg_manager.h"

#include "framework/core/world_local.h"

namespace {
struct MsgIds {
  std::map<std::string, uint32_t, std::less<>> msgDic;
};
}  // namespace

const std::map<std::string, uint32_t, std::less<>>& MsgManager::msgDic() {
  return framework::WorldLocal<MsgIds>().msgDic;
}

uint32_t MsgManager::GetMsg(std::string_view name) {
  auto& dic = framework::WorldLocal<MsgIds>().msgDic;
  auto it = dic.find(name);
  if (it != dic.end()) return it->second;
  // The size is read before the insert, so the first name gets 1000 and the second 1001; removing
  // names would make ids repeat.
  auto id = static_cast<uint32_t>(dic.size() + 1000);
  dic.emplace(std::string(name), id);
  return id;
}
