/*
 * Checks the gift and buff tables the game ships with, loaded through the resource system, instead
 * of rows made up for a test. Each loop checks its rows one by one and gathers days or ids in a
 * set for the check across the whole table.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/resources.h"
#include "progression/collection/buff_setting.h"
#include "progression/collection/gift_setting.h"
#include "support/engine_fixture.h"

namespace gifts_test {
namespace {

class ShippedGiftTableTest : public testing_support::EngineTest {};

TEST_F(ShippedGiftTableTest, EachOfTheSevenDaysGivesSensibleGifts) {
  auto* gifts = engine::Resources::Load<GiftSetting>(GiftSetting::kResourcePath);
  ASSERT_NE(gifts, nullptr);
  std::set<int> days;
  for (const GiftItem& g : gifts->giftItems) {
    const int day = static_cast<int>(g.day);
    SCOPED_TRACE("day " + std::to_string(day) + ", minute " + std::to_string(g.time));
    days.insert(day);
    EXPECT_GE(g.time, 0);
    // Times are minutes of the day, so 1439 is the last one allowed.
    EXPECT_LT(g.time, 24 * 60);  // claimable on its own day
    if (g.giftType == GiftType::eCoin)
      EXPECT_GT(g.giftValue, 0);
    else
      EXPECT_GE(g.giftValue, 0);
    EXPECT_FALSE(g.received);
    EXPECT_EQ(g.targetTime, 0);
  }
  // Comparing whole sets catches both a day without gifts and a day outside 0 to 6.
  EXPECT_EQ(days, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(gifts->todayGift.empty());
  EXPECT_TRUE(gifts->tomorrowGift.empty());
}

TEST_F(ShippedGiftTableTest, BuffIdsAreDistinctEditorIds) {
  auto* buffs = engine::Resources::Load<BuffSetting>(BuffSetting::kResourcePath);
  ASSERT_NE(buffs, nullptr);
  std::set<int> ids;
  for (const BuffItem& b : buffs->buffItems) {
    EXPECT_GT(b.id, BuffSetting::kFirstIdBase);
    // insert reports false in second when the id is already in the set, which exposes a duplicate.
    EXPECT_TRUE(ids.insert(b.id).second) << b.id;
  }
}

}  // namespace
}  // namespace gifts_test
