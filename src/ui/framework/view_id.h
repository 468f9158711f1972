#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// View name to view id: a name gets the number of names known before it + 1000 on first use,
// so ids follow the order in which names are first used in a run (per world); never stored.
// A separate numbering from the notification ids of MsgManager.
class ViewID {
 public:
  static uint32_t GetViewID(std::string_view viewName);
  // "None View Name" for an id no name has.
  static std::string GetViewName(uint32_t id);
};
