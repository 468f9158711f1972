#pragma once
#include "engine/core/enum_names.h"

enum class ENUM_Device_Type : int { Pad = 0, Phone = 1 };
ENGINE_ENUM_NAMES(ENUM_Device_Type, {"Pad", 0}, {"Phone", 1});

// Phone or tablet, from the screen's shape and size.
class DeviceTypeChecker {
 public:
  // Phone when the long side is at least twice the short side (whole numbers), or when the
  // diagonal is 6.5 inches or less; Pad otherwise.
  static ENUM_Device_Type GetDeviceType();
};
