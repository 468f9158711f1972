#pragma once
#include "engine/core/enum_names.h"

// The state of the run. eNon: no run, or a run prepared and waiting in the lobby.
enum class PlayState { eNon = 0, ePlaying = 1, ePause = 2, eFinish = 3, eFaild = 4 };
ENGINE_ENUM_NAMES(PlayState, {"eNon", 0}, {"ePlaying", 1}, {"ePause", 2}, {"eFinish", 3},
                  {"eFaild", 4});
