#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// Notification ids by name: a name's id is the number of names known before it + 1000, so ids
// follow the order in which names are first used in a run (per world); they are never saved.
class MsgManager {
 public:
  static uint32_t GetMsg(std::string_view name);
  static const std::map<std::string, uint32_t, std::less<>>& msgDic();
};
