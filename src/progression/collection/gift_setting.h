#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/core/fields.h"
#include "engine/routine/routine.h"
#include "engine/time/wall_clock.h"
#include "progression/collection/gift_item.h"

// The timed gifts of the first seven days of play. The day of play, its start and today's
// claims live in the game-info save record; todayGift and tomorrowGift are rebuilt from them
// by every Init. Times come from the engine's wall clock. Main thread only.
class GiftSetting : public engine::SettingsAsset {
  ENGINE_OBJECT(GiftSetting, engine::SettingsAsset)

  static constexpr const char* kResourcePath = "Setting/GiftSetting";
  // Game-info save keys.
  static constexpr const char* kEnterDayKey = "EnterDay";            // int, -1 before the first day
  static constexpr const char* kLastEnterTimeKey = "LastEnterTime";  // integer seconds as text
  static constexpr const char* kGiftIndexKey = "GiftIndex";          // today's claims
  // Sent (no argument) when a gift is claimed; the gift popup gives the reward.
  static constexpr const char* kGiftGetMsg = "GiftGet";

  GiftSetting() = default;
  void Fields(engine::FieldVisitor& v) override;

  // Rolls the day over when a new calendar day has begun, then (one frame later) builds
  // today's and tomorrow's lists. dayChange: the day rolled over while the app was open, so
  // the new day starts at midnight rather than now.
  engine::Routine Init(bool dayChange);
  // Claims the next gift of today: counts it, writes the game-info record and sends
  // kGiftGetMsg. Does nothing when today's gifts are all claimed.
  void Get();
  // Builds the two lists from the saved day at once, without rolling it over (for a table that
  // was loaded again).
  void Rebuild();

  // Whether a new calendar day has begun since lastEnterTime: year, month, then day of the
  // month, each compared on its own.
  static bool CanUp(int64_t lastEnterTime, const engine::DateTime& now);
  // The local date and time of seconds since 1970-01-01 00:00 UTC.
  static engine::DateTime ConvertIntDatetime(int64_t seconds);
  // Seconds since 1970-01-01 00:00 UTC of a local date and time, rounded to a whole second.
  static int64_t GetTimeStamp(const engine::DateTime& local);
  // "hh:mm:ss" of a span (whole days not shown); empty for 0 or less.
  static std::string GetTimeFormat(int64_t seconds);
  // Whether the seconds since 1970-01-01 00:00 UTC fall in the years 1 to 9999.
  static bool IsDateSeconds(int64_t seconds);

  // The saved gift state as the game reads it. A missing, unreadable or impossible
  // "LastEnterTime" reads 0; a negative "GiftIndex" reads 0.
  static int64_t LastEnterTime();
  static int EnterDay();
  static int GiftIndex();

  std::vector<GiftItem> giftItems;  // editor data
  std::vector<GiftItem> todayGift;
  std::vector<GiftItem> tomorrowGift;

 private:
  void BuildLists(int enterDay, int64_t dayStart, int claimed, const engine::DateTime& todayStart);
};
