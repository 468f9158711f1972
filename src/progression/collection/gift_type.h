#pragma once
#include "engine/core/enum_names.h"

// What a gift gives: its giftValue is a hero, trail or car index, or a number of coins.
enum class GiftType { eHero = 0, eCoin = 1, eTrail = 2, eCar = 3 };
ENGINE_ENUM_NAMES(GiftType, {"eHero", 0}, {"eCoin", 1}, {"eTrail", 2}, {"eCar", 3});
