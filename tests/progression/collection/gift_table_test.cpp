/*
 * Checks that GiftTable::Load brings in the gift table and runs its Init, after which
 * giftSetting() returns it. RunLoad drives that coroutine to its end and comes after Launch, since
 * Init works on the saves and the clock.
 */
#include "progression/collection/gift_table.h"

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "gift_fixture.h"

namespace gifts_test {
namespace {

class GiftTableTest : public GiftTest {
 protected:
  void RunLoad() {
    engine::Coroutine load = GameTools::StartToolCoroutine(GiftTable::Load());
    ASSERT_TRUE(world->RunUntil([&] { return load.IsDone(); }, 5, kDt));
  }
};

TEST_F(GiftTableTest, TheTableIsLoadedAndInitialisedAtStartUp) {
  Table({{"_1st", 0, "eCoin", 1}, {"_2st", 10, "eHero", 2}});
  Launch(DateTime{2024, 3, 10, 12, 0, 0, 0});
  EXPECT_EQ(GiftTable::giftSetting(), nullptr);
  RunLoad();
  GiftSetting* table = GiftTable::giftSetting();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(SavedDay(), 0);
  EXPECT_EQ(Gifts(table->todayGift),
            (std::vector<Gift>{{0, 1, false, Utc(2024, 3, 10, 12, 0, 0)}}));
  // The claim is saved, so the first gift must read as received in the table loaded again below.
  table->Get();

  // Unloaded (e.g. by an unload of unused assets): loaded again with the saved day's lists.
  const std::vector<Gift> tomorrow = Gifts(table->tomorrowGift);
  // No RunLoad follows: the next giftSetting() call alone must load the asset and rebuild both
  // lists from the saves.
  engine::Resources::UnloadAsset(table);
  GiftSetting* again = GiftTable::giftSetting();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Gifts(again->todayGift), (std::vector<Gift>{{0, 1, true, Utc(2024, 3, 10, 12, 0, 0)}}));
  EXPECT_EQ(Gifts(again->tomorrowGift), tomorrow);
  EXPECT_EQ(SavedDay(), 0);
}

TEST_F(GiftTableTest, AMissingTableIsReportedAndGivesNoTable) {
  // Table is not called here, so this test writes no gift asset.
  Launch(DateTime{2024, 3, 10, 12, 0, 0, 0});
  RunLoad();
  EXPECT_EQ(GiftTable::giftSetting(), nullptr);
  EXPECT_EQ(log->Messages(engine::LogType::Error).size(), 1u);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Setting/GiftSetting"));
  EXPECT_EQ(SavedDay(), -1);  // no day of play without a table
}

}  // namespace
}  // namespace gifts_test
