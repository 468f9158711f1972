#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/world_system.h"

namespace engine {

// What the stand-ins of the platform SDKs would have sent off the device: one JSON object a
// line, appended to kFileName in the persistent data folder, so a user can read what the game
// would report. A write that fails is logged once per world and the record is dropped.
class OutboundJournal : public WorldSystem {
 public:
  static constexpr const char* kFileName = "outbound_journal.jsonl";

  static void Write(const nlohmann::ordered_json& record);
  static std::string Path();

 private:
  bool failureLogged_ = false;
};

}  // namespace engine
