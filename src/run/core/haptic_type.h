#pragma once
#include "engine/core/enum_names.h"

// A haptic that a firing point asks for; None plays nothing.
enum class HapticType {
  None = 0,
  Light = 1,
  Medium = 2,
  Heavy = 3,
  Success = 4,
  Warning = 5,
  Failure = 6
};
ENGINE_ENUM_NAMES(HapticType, {"None", 0}, {"Light", 1}, {"Medium", 2}, {"Heavy", 3},
                  {"Success", 4}, {"Warning", 5}, {"Failure", 6});
