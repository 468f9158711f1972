/*
 * Keeps the day of play in the game-info record and works out from it which gifts belong to today
 * and to tomorrow. Init reads the save, rolls the day over when CanUp says so and passes the
 * result to BuildLists, while Rebuild passes on the saved state as it stands. Get raises the claim
 * count by one, so gifts are claimed in the order BuildLists sorted them. The save is the lasting
 * state; both lists are copies made from giftItems.
 */
#include "progression/collection/gift_setting.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

#include "engine/core/log.h"
#include "framework/data/h_save.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(GiftSetting);

namespace {
constexpr auto kGameInfo = HSave::SaveType::eGameInfo;
constexpr int64_t kSecondsPerDay = 86400;
constexpr int kLastDay = static_cast<int>(DayType::_7st);

// Strict integer text, blanks around it allowed; false for anything else or out of range.
bool ParseSeconds(const std::string& text, int64_t& out) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  size_t end = text.find_last_not_of(" \t\r\n");
  if (begin == std::string::npos) return false;
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  // std::from_chars accepts a minus sign but no plus, so a leading plus is skipped by hand.
  if (*first == '+') ++first;
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // Stopping short of the end means trailing characters, as in "12x". On failure `out` is left
  // untouched.
  if (ec != std::errc() || ptr != last) return false;
  out = value;
  return true;
}

// The day after `day`; a broken value below the first day's -1 counts as -1.
int NextDay(int day) {
  if (day < -1) {
    engine::Log::Warning("GiftSetting: \"EnterDay\" holds " + std::to_string(day) +
                         "; the days of play start again");
    day = -1;
  }
  // The first start turns -1 into 0, which is DayType::_1st. INT_MAX stays put instead of
  // overflowing.
  return day == INT_MAX ? day : day + 1;
}
}  // namespace

void GiftSetting::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("giftItems", giftItems);
  v("todayGift", todayGift);
  v("tomorrowGift", tomorrowGift);
}

int64_t GiftSetting::LastEnterTime() {
  const std::string text = HSave::LoadString(kLastEnterTimeKey, kGameInfo);
  if (text.empty()) return 0;
  int64_t seconds = 0;
  if (!ParseSeconds(text, seconds) || !IsDateSeconds(seconds)) {
    engine::Log::Warning("GiftSetting: \"LastEnterTime\" holds \"" + text +
                         "\", not a time; it counts as a new day");
    return 0;
  }
  return seconds;
}

int GiftSetting::EnterDay() { return HSave::LoadInt(kEnterDayKey, -1, kGameInfo); }

int GiftSetting::GiftIndex() {
  const int index = HSave::LoadInt(kGiftIndexKey, 0, kGameInfo);
  if (index < 0) {
    engine::Log::Warning("GiftSetting: \"GiftIndex\" holds " + std::to_string(index) +
                         "; it counts as no gift claimed");
    return 0;
  }
  return index;
}

engine::Routine GiftSetting::Init(bool dayChange) {
  // Checked after the wait below, because BuildLists touches members of a table that may be gone
  // by then.
  const engine::Ref<GiftSetting> self(this);
  const int64_t saved = LastEnterTime();
  int enterDay = EnterDay();
  const engine::DateTime now = engine::WallClock::Now();
  const engine::DateTime todayStart = now.Date();
  int64_t dayStart = saved;
  int claimed = 0;
  // With no saved time `saved` is 0, a date around the start of 1970, so the very first start also
  // takes this branch.
  if (CanUp(saved, now)) {
    enterDay = NextDay(enterDay);
    // A gift with time 30 opens at 00:30 when the day changed in the running app, but 30 minutes
    // after this Init otherwise.
    dayStart = GetTimeStamp(dayChange ? todayStart : now);
    HSave::SaveInt(kEnterDayKey, enterDay, kGameInfo);
    HSave::SaveString(kLastEnterTimeKey, std::to_string(dayStart), kGameInfo);
    // The claim count belongs to one day, so it returns to 0 together with the new day, in the
    // same write of the record.
    HSave::SaveInt(kGiftIndexKey, 0, kGameInfo);
    HSave::Save(kGameInfo);
  } else {
    claimed = GiftIndex();
  }
  co_await engine::NextFrame{};
  if (!self) co_return;  // the table was unloaded meanwhile; the save holds the day
  BuildLists(enterDay, dayStart, claimed, todayStart);
}

void GiftSetting::Rebuild() {
  const engine::DateTime todayStart = engine::WallClock::Now().Date();
  BuildLists(EnterDay(), LastEnterTime(), GiftIndex(), todayStart);
}

void GiftSetting::BuildLists(int enterDay, int64_t dayStart, int claimed,
                             const engine::DateTime& todayStart) {
  todayGift.clear();
  tomorrowGift.clear();
  const int64_t tomorrowStart = GetTimeStamp(todayStart) + kSecondsPerDay;
  // Widened so that today + 1 below cannot overflow when the saved day is INT_MAX.
  const int64_t today = enterDay;
  for (const GiftItem& row : giftItems) {
    const int day = static_cast<int>(row.day);
    if (day < 0 || day > kLastDay) {
      engine::Log::Warning("GiftSetting: a gift row has the day " + std::to_string(day) +
                           ", not one of the seven days; it is not given");
      continue;
    }
    if (day == today) {
      todayGift.push_back(row);
    } else if (day == today + 1) {
      GiftItem& gift = tomorrowGift.emplace_back(row);
      gift.received = false;
      // Counted from the coming midnight. If the app is first opened later that day, Init starts
      // the day then and the gift's time moves with it.
      gift.targetTime = tomorrowStart + static_cast<int64_t>(row.time) * 60;
    }
  }
  // The claim count refers to positions in the sorted list, so the order must come out the same on
  // each build; the stable sort keeps table order for equal times.
  const auto byTime = [](const GiftItem& a, const GiftItem& b) { return a.time < b.time; };
  std::stable_sort(todayGift.begin(), todayGift.end(), byTime);
  std::stable_sort(tomorrowGift.begin(), tomorrowGift.end(), byTime);
  for (size_t i = 0; i < todayGift.size(); ++i) {
    // With 2 claimed out of 3, positions 0 and 1 are marked and position 2 is next.
    todayGift[i].received = static_cast<int64_t>(i) < claimed;
    todayGift[i].targetTime = dayStart + static_cast<int64_t>(todayGift[i].time) * 60;
  }
}

void GiftSetting::Get() {
  const int claimed = GiftIndex();
  // GiftIndex never returns a negative, so the cast keeps the value.
  if (static_cast<size_t>(claimed) >= todayGift.size()) return;
  HSave::SaveInt(kGiftIndexKey, claimed + 1, kGameInfo);
  HSave::Save(kGameInfo);
  // The record and the list both show the claim before the message goes out, so a receiver reads
  // the new state.
  todayGift[static_cast<size_t>(claimed)].received = true;
  UIHelper::SendMVCMsg(kGiftGetMsg);
}
