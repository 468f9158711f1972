/*
 * Appends each record as one JSON line to a fixed file, and logs just the first failure in a
 * world.
 */
#include "engine/platform/outbound_journal.h"

#include <fstream>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

std::string OutboundJournal::Path() { return Application::persistentDataPath() + "/" + kFileName; }

void OutboundJournal::Write(const nlohmann::ordered_json& record) {
  OutboundJournal& journal = World::Current().System<OutboundJournal>();
  const std::string line =
      record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  std::ofstream out(Path(), std::ios::app | std::ios::binary);
  if (out) out << line;
  // Flushing here brings out errors that buffering would hide, so success means the line has left
  // the stream's buffer.
  if (out && out.flush()) return;
  if (journal.failureLogged_) return;
  journal.failureLogged_ = true;
  Log::Error("OutboundJournal: cannot append to " + Path() + "; records are not kept");
}

}  // namespace engine
