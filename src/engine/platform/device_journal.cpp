/*
 * Appends each record as one JSON line to a named file in the data folder, and remembers per world
 * which files failed so that each is reported once.
 */
#include "engine/platform/device_journal.h"

#include <fstream>
#include <set>

#include "engine/app/application.h"
#include "engine/app/file_io.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/scene/world_system.h"

namespace engine {
namespace {
// Files whose failure was reported in this world.
struct FailedJournals : WorldSystem {
  std::set<std::string> files;
};
}  // namespace

std::string DeviceJournal::PathOf(const std::string& fileName) {
  return Application::persistentDataPath() + "/" + fileName;
}

void DeviceJournal::Append(const std::string& fileName, const nlohmann::ordered_json& record) {
  std::string error;
  bool ok = EnsureDirectory(Application::persistentDataPath(), &error);
  if (ok) {
    std::ofstream out(PathOf(fileName), std::ios::app | std::ios::binary);
    // Indent -1 keeps the record on one line, and the replace handler swaps invalid UTF-8 for a
    // replacement character where dump would otherwise throw.
    out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    ok = static_cast<bool>(out);
    if (!ok) error = "write failed";
  }
  if (ok) return;
  auto& failed = World::Current().System<FailedJournals>().files;
  // insert reports true just for a name not yet in the set, so repeated failures stay silent.
  if (failed.insert(fileName).second)
    Log::Error("device journal " + fileName + " not written: " + error);
}

}  // namespace engine
