/*
 * Checks how the gift table builds today's and tomorrow's lists from its rows and three saves: the
 * day of play, the stamp of that day's start and the number of gifts claimed. A test starts a
 * world with Launch or Relaunch, often plants values with Save, runs Init, then compares the lists
 * and the saves written back. Get claims a gift, which raises the saved count and notifies the
 * probe. Saves must be planted after Launch, which loads them, and before the Init that reads
 * them.
 */
#include "progression/collection/gift_setting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gift_fixture.h"

namespace gifts_test {
namespace {

using Gifts_ = std::vector<Gift>;

// Days 1, 2 and 7; day 1 written out of time order.
class GiftDaysTest : public GiftTest {
 protected:
  // Values rise with time within a day, so a list in time order reads 1, 2, 3 for day 1.
  void SetUp() override {
    GiftTest::SetUp();
    Table({{"_1st", 30, "eHero", 3},
           {"_1st", 0, "eCoin", 1},
           {"_1st", 10, "eCoin", 2},
           {"_2st", 5, "eTrail", 11},
           {"_2st", 0, "eCoin", 10},
           {"_7st", 60, "eCar", 70}});
  }
  // Tests call this again after each Relaunch, so that table points at the asset of the new world.
  // The null check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a
  // value.
  GiftSetting& Loaded() {
    table = engine::Resources::Load<GiftSetting>(GiftSetting::kResourcePath);
    EXPECT_NE(table, nullptr);
    return *table;
  }
  GiftSetting* table = nullptr;
};

// The saved day counts from 0, so enterDay 0 stands for the "_1st" rows and 6 for the "_7st" rows.
struct DayCase {
  int enterDay;
  Gifts_ today;     // relative targets: minutes after the day's start
  Gifts_ tomorrow;  // minutes after the next midnight
};

TEST_F(GiftDaysTest, EachDayOfPlayListsItsGiftsAndTheNextDays) {
  const int64_t start = Utc(2024, 3, 10, 9, 0, 0);
  const int64_t midnight = Utc(2024, 3, 11);
  const std::vector<DayCase> cases = {
      {0,
       {{0, 1, true, 0}, {10, 2, false, 0}, {30, 3, false, 0}},
       {{0, 10, false, 0}, {5, 11, false, 0}}},
      {1, {{0, 10, true, 0}, {5, 11, false, 0}}, {}},
      {5, {}, {{60, 70, false, 0}}},
      {6, {{60, 70, true, 0}}, {}},
      {7, {}, {}},
      {40, {}, {}},
  };
  Launch(DateTime{2024, 3, 10, 14, 0, 0, 0});
  GiftSetting& gifts = Loaded();
  // Each case is copied because the loops below turn its minutes into absolute seconds: with start
  // at 09:00, the gift at minute 10 becomes start + 600, or 09:10.
  for (DayCase c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.enterDay));
    Save(c.enterDay, start, 1);  // same calendar day: no roll-over, one gift claimed
    Init(gifts, false);
    for (Gift& g : c.today) g.targetTime = start + g.time * 60;
    for (Gift& g : c.tomorrow) g.targetTime = midnight + g.time * 60;
    EXPECT_EQ(Gifts(gifts.todayGift), c.today);
    EXPECT_EQ(Gifts(gifts.tomorrowGift), c.tomorrow);
    EXPECT_EQ(SavedDay(), c.enterDay);
  }
}

TEST_F(GiftDaysTest, FirstStartOpensDayOneFromThatStartAndIsKeptThatDay) {
  // Local time 8 hours ahead of UTC: local midnight of the 11th is 16:00 UTC on the 10th.
  Launch(DateTime{2024, 3, 10, 14, 30, 20, 0}, 480);
  Init(Loaded(), false);
  const int64_t start = Utc(2024, 3, 10, 6, 30, 20);
  const int64_t nextMidnight = Utc(2024, 3, 10, 16, 0, 0);
  EXPECT_EQ(SavedDay(), 0);
  EXPECT_EQ(SavedStart(), std::to_string(start));
  EXPECT_EQ(
      Gifts(table->todayGift),
      (Gifts_{{0, 1, false, start}, {10, 2, false, start + 600}, {30, 3, false, start + 1800}}));
  EXPECT_EQ(Gifts(table->tomorrowGift),
            (Gifts_{{0, 10, false, nextMidnight}, {5, 11, false, nextMidnight + 300}}));
  table->Get();

  // A second start the same local day, one second before midnight.
  Relaunch(DateTime{2024, 3, 10, 23, 59, 59, 0}, 480);
  EXPECT_EQ(SavedDay(), 0);  // read back from the file
  EXPECT_EQ(SavedIndex(), 1);
  Init(Loaded(), false);
  EXPECT_EQ(SavedDay(), 0);
  EXPECT_EQ(SavedStart(), std::to_string(start));
  EXPECT_EQ(
      Gifts(table->todayGift),
      (Gifts_{{0, 1, true, start}, {10, 2, false, start + 600}, {30, 3, false, start + 1800}}));
}

struct LaterStart {
  const char* what;
  DateTime local;
};

TEST_F(GiftDaysTest, AStartOnALaterDateBeginsOneNewDayOfPlay) {
  const std::vector<LaterStart> cases = {
      {"one minute after midnight", {2024, 3, 11, 0, 1, 0, 0}},
      {"a day skipped", {2024, 3, 12, 18, 0, 0, 0}},
      {"next month, earlier day of the month", {2024, 4, 2, 8, 0, 0, 0}},
      {"next year", {2025, 1, 1, 0, 0, 0, 0}},
  };
  for (const LaterStart& c : cases) {
    SCOPED_TRACE(c.what);
    Relaunch(DateTime{2024, 3, 10, 23, 0, 0, 0}, -300);
    // The data folder outlives Relaunch, so the day, start and count left by the previous case are
    // reset here.
    Save(-1, 0, 0);  // as before the first start
    Init(Loaded(), false);
    // Two claims make the count non-zero, so its return to 0 on the new day can be seen.
    table->Get();
    table->Get();
    ASSERT_EQ(SavedIndex(), 2);

    Relaunch(c.local, -300);
    Init(Loaded(), false);
    // Local time is 5 hours behind UTC, so 00:01 on the 11th is stamped as 05:01 UTC.
    const int64_t start = c.local.ToUnixMillis() / 1000 + 300 * 60;
    EXPECT_EQ(SavedDay(), 1);
    EXPECT_EQ(SavedIndex(), 0);
    EXPECT_EQ(SavedStart(), std::to_string(start));
    EXPECT_EQ(Gifts(table->todayGift),
              (Gifts_{{0, 10, false, start}, {5, 11, false, start + 300}}));
    EXPECT_TRUE(table->tomorrowGift.empty());
  }
}

TEST_F(GiftDaysTest, TheDayRollsOverWhileOpenAtMidnightOrAtTheStart) {
  for (bool dayChange : {true, false}) {
    SCOPED_TRACE(dayChange ? "popup noticed the new day" : "plain start-up pass");
    Relaunch(DateTime{2024, 3, 10, 23, 59, 0, 0}, 60);
    Save(-1, 0, 0);
    Init(Loaded(), false);
    const Gifts_ announced = Gifts(table->tomorrowGift);
    RunFor(90, kDt);  // the wall clock passes local midnight
    ASSERT_EQ(engine::WallClock::Now().day, 11);
    Init(*table, dayChange);
    const int64_t midnight = Utc(2024, 3, 10, 23, 0, 0);
    // A pass told of the day change dates the day from midnight, so today's gifts keep the targets
    // announced as tomorrow's. The plain pass dates it from the current time, which is 00:00:30
    // after running 90 seconds from 23:59:00.
    const int64_t start = dayChange ? midnight : midnight + 30;
    EXPECT_EQ(SavedDay(), 1);
    EXPECT_EQ(SavedStart(), std::to_string(start));
    EXPECT_EQ(Gifts(table->todayGift),
              (Gifts_{{0, 10, false, start}, {5, 11, false, start + 300}}));
    if (dayChange) {
      EXPECT_EQ(Gifts(table->todayGift), announced);
    }
  }
}

TEST_F(GiftDaysTest, GiftsAreClaimedOneAfterTheOtherAndKept) {
  Launch(DateTime{2024, 3, 10, 12, 0, 0, 0});
  Init(Loaded(), false);
  std::vector<int> indexes;
  for (int i = 0; i < 4; ++i) {
    // Claims go by position in the list and do not wait for the target time: the clock still reads
    // about 12:00, while the third gift is due at 12:30.
    table->Get();
    indexes.push_back(SavedIndex());
  }
  EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3, 3}));
  EXPECT_EQ(probe->gets, 3);  // the claim past the last one sends nothing
  for (const GiftItem& g : table->todayGift) EXPECT_TRUE(g.received);

  Relaunch(DateTime{2024, 3, 10, 20, 0, 0, 0});
  EXPECT_EQ(SavedIndex(), 3);
  Init(Loaded(), false);
  for (const GiftItem& g : table->todayGift) EXPECT_TRUE(g.received);
  table->Get();
  EXPECT_EQ(probe->gets, 0);
  EXPECT_EQ(SavedIndex(), 3);
}

TEST_F(GiftDaysTest, NoGiftIsClaimedAfterTheSeventhDay) {
  Launch(DateTime{2024, 3, 10, 12, 0, 0, 0});
  // Saved day 7 is the eighth day of play, which has no gifts, and a start on the same date keeps
  // Init from moving to another day.
  Save(7, Utc(2024, 3, 10, 8, 0, 0), 0);
  Init(Loaded(), false);
  table->Get();
  EXPECT_EQ(probe->gets, 0);
  EXPECT_EQ(SavedIndex(), 0);
}

struct BrokenStart {
  std::string saved;
  bool newDay;
};

TEST_F(GiftDaysTest, AnUnreadableDayStartCountsAsANewDay) {
  const int64_t earlier = Utc(2024, 3, 10, 8, 0, 0);
  const std::vector<BrokenStart> cases = {
      {"", true},
      {"abc", true},
      {"12x", true},
      {"1.5e9", true},
      {"99999999999999999999", true},  // no 64-bit integer
      {"9000000000000000000", true},   // past any calendar year
      {" " + std::to_string(earlier) + " ", false},
      {"+" + std::to_string(earlier), false},
  };
  Launch(DateTime{2024, 3, 10, 12, 0, 0, 0});
  GiftSetting& gifts = Loaded();
  for (const BrokenStart& c : cases) {
    SCOPED_TRACE("\"" + c.saved + "\"");
    log->Clear();
    // Day 0 with two claims tells both outcomes apart: a new day gives 1 and 0, while a readable
    // start from 08:00 today keeps 0 and 2.
    Save(0, 0, 2);
    HSave::SaveString(GiftSetting::kLastEnterTimeKey, c.saved, kGameInfo);
    Init(gifts, false);
    EXPECT_EQ(SavedDay(), c.newDay ? 1 : 0);
    EXPECT_EQ(SavedIndex(), c.newDay ? 0 : 2);
    EXPECT_EQ(log->Contains(engine::LogType::Warning, "LastEnterTime"),
              c.newDay && !c.saved.empty());
  }
}

TEST_F(GiftDaysTest, BrokenDayAndClaimCountsReadAsTheirFirstValues) {
  Launch(DateTime{2024, 3, 10, 12, 0, 0, 0});
  GiftSetting& gifts = Loaded();
  // The day reads as -1 and the stamp of 0 starts a new day, so the result is 0; counting on from
  // -9 would give -8.
  Save(-9, 0, 0);
  Init(gifts, false);
  EXPECT_EQ(SavedDay(), 0);

  Save(0, Utc(2024, 3, 10, 8, 0, 0), -4);
  Init(gifts, false);
  for (const GiftItem& g : gifts.todayGift) EXPECT_FALSE(g.received);
  // The count of -4 is taken as 0, so this claims the first gift and saves 1 instead of -3.
  gifts.Get();
  EXPECT_EQ(SavedIndex(), 1);
  EXPECT_TRUE(gifts.todayGift[0].received);
  EXPECT_EQ(probe->gets, 1);
}

TEST_F(GiftTest, RowsOutsideTheSevenDaysAreNotGiven) {
  Write("Setting/GiftSetting.asset",
        R"({"type": "GiftSetting", "giftItems": [{"day": 9, "time": 0, "giftType": "eCoin",
            "giftValue": 5}, {"day": "_1st", "time": 0, "giftType": "eCoin", "giftValue": 1}]})");
  Launch(DateTime{2024, 3, 10, 12, 0, 0, 0});
  auto* gifts = engine::Resources::Load<GiftSetting>(GiftSetting::kResourcePath);
  ASSERT_NE(gifts, nullptr);
  Save(8, Utc(2024, 3, 10, 8, 0, 0), 0);
  Init(*gifts, false);
  EXPECT_TRUE(gifts->todayGift.empty());
  EXPECT_TRUE(gifts->tomorrowGift.empty());
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "day 9"));
}

// Equal times keep the asset's order.
TEST_F(GiftTest, GiftsOfEqualTimeKeepTheirOrder) {
  // Sorted by time, the two rows at 5 come before the one at 20; a sort that is not stable could
  // swap values 1 and 2.
  Table({{"_1st", 20, "eCoin", 3}, {"_1st", 5, "eCoin", 1}, {"_1st", 5, "eHero", 2}});
  Launch(DateTime{2024, 3, 10, 12, 0, 0, 0});
  auto* gifts = engine::Resources::Load<GiftSetting>(GiftSetting::kResourcePath);
  ASSERT_NE(gifts, nullptr);
  Init(*gifts, false);
  std::vector<int> values;
  for (const GiftItem& g : gifts->todayGift) values.push_back(g.giftValue);
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace gifts_test
