#pragma once
#include <vector>

#include "engine/core/fields.h"

// A star setting: the fractions of the song's length at which stars are earned.
struct CommonSongCoinSetting {
  std::vector<float> cupNode;
  float softMax = 0.9f;        // scale applied to cupNode
  std::vector<int> MoneyNode;  // carried by the asset only

  void Fields(engine::FieldVisitor& v) {
    v("cupNode", cupNode);
    v("softMax", softMax);
    v("MoneyNode", MoneyNode);
  }
};
