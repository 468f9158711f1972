#pragma once
#include "engine/routine/routine.h"

class GiftSetting;

// The loaded gift table that the start-up rules load and the gift popup and the lobby read.
// Per engine world. Main thread only.
class GiftTable {
 public:
  GiftTable() = delete;

  // Loads "Setting/GiftSetting" and runs its Init (no day change) to its end.
  static engine::Routine Load();
  // The table; null before Load or when the asset is missing. A table that was unloaded since
  // is loaded again and rebuilt from the saved day.
  static GiftSetting* giftSetting();
};
