#pragma once
#include "engine/core/enum_names.h"

// The kind of a buff: eScore and eCoin are percentages, eCombo the combo a run starts with.
enum class ValueAddType { eScore = 1, eCoin = 2, eCombo = 3 };
ENGINE_ENUM_NAMES(ValueAddType, {"eScore", 1}, {"eCoin", 2}, {"eCombo", 3});
