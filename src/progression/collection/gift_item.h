#pragma once
#include <cstdint>

#include "engine/core/fields.h"
#include "progression/collection/day_type.h"
#include "progression/collection/gift_type.h"

// One gift row of the gift table.
struct GiftItem {
  DayType day = DayType::_1st;
  int time = 0;  // minutes after the start of that day from which it can be claimed
  GiftType giftType = GiftType::eHero;
  int giftValue = 0;  // hero, trail or car index, or the number of coins
  // Filled by GiftSetting::Init.
  bool received = false;
  int64_t targetTime = 0;  // seconds since 1970-01-01 00:00 UTC from which it can be claimed

  void Fields(engine::FieldVisitor& v) {
    v("day", day);
    v("time", time);
    v("giftType", giftType);
    v("giftValue", giftValue);
    v("received", received);
    v("targetTime", targetTime);
  }
};
