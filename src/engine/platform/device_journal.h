#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// What the platform stand-ins would send off the device, one JSON object a line, in a file of
// the persistent data folder, so a player can read what a real device would have sent. A
// write failure is logged once per file and never reaches the caller.
class DeviceJournal {
 public:
  static void Append(const std::string& fileName, const nlohmann::ordered_json& record);
  // The journal file's full path in the current data folder.
  static std::string PathOf(const std::string& fileName);
};

}  // namespace engine
