#pragma once
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"

namespace H_UIFramework {

// Runs `routine` on `host`, so that it ends when the host's object goes, and waits for it.
// What the routine ended with is raised here; `*finished` tells whether it ran to its end
// rather than being stopped. An inactive host runs it nested in the caller instead.
engine::Routine RunHosted(engine::Behaviour* host, engine::Routine routine, bool* finished);

}  // namespace H_UIFramework
