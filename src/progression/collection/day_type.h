#pragma once
#include "engine/core/enum_names.h"

// The day of play on which a gift is given, counted from the first day the game was opened.
enum class DayType { _1st = 0, _2st = 1, _3st = 2, _4st = 3, _5st = 4, _6st = 5, _7st = 6 };
ENGINE_ENUM_NAMES(DayType, {"_1st", 0}, {"_2st", 1}, {"_3st", 2}, {"_4st", 3}, {"_5st", 4},
                  {"_6st", 5}, {"_7st", 6});
