#pragma once
#include "engine/core/enum_names.h"

// Play state of the current full-screen ad.
enum class AdPlayState : int { NONE = 0, Load = 1, PLAY = 2, GIVEN = 3, FAIL = 4, CLOSE = 5 };
ENGINE_ENUM_NAMES(AdPlayState, {"NONE", 0}, {"Load", 1}, {"PLAY", 2}, {"GIVEN", 3}, {"FAIL", 4},
                  {"CLOSE", 5});

// Which interstitial unit was shown last: SettlementWnd the first, OtherWnd the second.
enum class LastInterAdShowed : int { None = 0, SettlementWnd = 1, OtherWnd = 2 };
ENGINE_ENUM_NAMES(LastInterAdShowed, {"None", 0}, {"SettlementWnd", 1}, {"OtherWnd", 2});
