/*
 * Keeps a per-world started flag: the first Start sets it and writes one transcript line, and
 * later calls in that world return early.
 */
#include "engine/platform/debug_console.h"

#include "engine/backend/transcript.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
DebugConsole& Sys() { return World::Current().System<DebugConsole>(); }
}  // namespace

void DebugConsole::Start() {
  if (Sys().started_) return;
  Sys().started_ = true;
  Transcript::Line("platform: debug console started");
}

bool DebugConsole::started() { return Sys().started_; }

}  // namespace engine
