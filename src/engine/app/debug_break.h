#pragma once

namespace engine {

// Asks the engine to pause for debugging. A headless run has no debugger to stop in, so a
// development build logs the request ("Debug break") and goes on; a release build ignores it.
void DebugBreak();

}  // namespace engine
