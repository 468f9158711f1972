/*
 * Turns a break request into a logged warning in development builds.
 */
#include "engine/app/debug_break.h"

#include "engine/app/application.h"
#include "engine/core/log.h"

namespace engine {

void DebugBreak() {
  if (Application::isDevelopmentBuild()) Log::Warning("Debug break");
}

}  // namespace engine
