#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "progression/songs/song_item_group.h"
#include "progression/songs/song_manager.h"
#include "run/boot/cold_start_fixture.h"
#include "run/core/game_core.h"
#include "run/v11/game_core_v11.h"

namespace run_v11_test {
namespace {

class RulesStartUpTest : public cold_start_test::ColdStartTest {};

// The rules beside the run core start within the game flow's start-up: they own the run's base
// speed, the level keys of the gates and the gift table before the lobby opens.
TEST_F(RulesStartUpTest, TheColdStartStartsTheRulesBesideTheRunCore) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  GameCore_V11* rules = GameCore_V11::Instance();
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->gameObject(), GameCore::Instance()->gameObject());
  EXPECT_TRUE(GameCore::BaseSpeedCallback());
  // Between the run core's 0.12 and the catalogue's 0.25 the bar shows 0.15.
  const auto at = std::find(progress.begin(), progress.end(), 0.15f);
  ASSERT_NE(at, progress.end());
  EXPECT_EQ(*(at - 1), 0.12f);
  EXPECT_EQ(*(at + 1), 0.25f);

  const int maxLevel = SongManager::SongItemGroup()->MaxLevel;
  ASSERT_EQ(rules->songRandomKeyDic.size(), static_cast<size_t>(maxLevel + 1));
  EXPECT_EQ(rules->songRandomKeyDic.at(0), "Random_Level_0");
  EXPECT_EQ(rules->songRandomKeyDic.at(maxLevel), "Random_Level_" + std::to_string(maxLevel));
  EXPECT_EQ(rules->superSongRandomKeyDic.at(3), "SRL_3");
  ASSERT_NE(rules->giftSetting, nullptr);
  EXPECT_FALSE(rules->giftSetting->todayGift.empty());
  // The placed run read its chart with the rules: the car-switch table has its five slots.
  EXPECT_EQ(GameCore_V11::switchAnimatorTimePoints().size(), 5u);
  EXPECT_EQ(log->Messages(engine::LogType::Error), std::vector<std::string>{});
}

}  // namespace
}  // namespace run_v11_test
