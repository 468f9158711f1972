/*
 * Checks how GameSetting is loaded, which defaults fill its gaps, and how its look-ahead time in
 * milliseconds is derived. The first Instance() call in a world reads the asset and derives the
 * window; later calls return the same object untouched. Tests that need their own values therefore
 * call UsePack and Write before Instance(), while the shipped asset is read when no pack is set
 * up. Changing a field afterwards has no effect on the window until Init() runs again.
 */
#include "run/core/game_setting.h"

#include <gtest/gtest.h>

#include <cmath>

#include "settings_pack.h"

namespace run_core_test {
namespace {

class GameSettingTest : public SettingsPackTest {};

TEST_F(GameSettingTest, ClassDefaultsAndTheirLookAhead) {
  UsePack();
  // An asset that names nothing but its type leaves each field at its class default, so the values
  // below are those of the class.
  Write("Setting/GameSetting.asset", R"({"type": "GameSetting"})");
  GameSetting* s = GameSetting::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->AutoMove);
  EXPECT_EQ(s->MoveSpeed, 10.0f);
  EXPECT_EQ(s->Gravity, 10.0f);
  EXPECT_EQ(s->PlayerGrip, -1.0f);
  EXPECT_EQ(s->clampMoveXStart, -1.5f);
  EXPECT_EQ(s->clampMoveXEnd, 1.5f);
  EXPECT_TRUE(s->freeDrag);
  EXPECT_EQ(s->faildRagdollAddForceDir, engine::Vector3(0, 0, -4));
  EXPECT_EQ(s->faildAnim.playMode, AnimatorPlayMode::eNone);
  EXPECT_EQ(s->Angle, 45.0f);
  EXPECT_EQ(s->MapPreTimeDistance, 280);
  EXPECT_EQ(s->GameStartDelayTime, 5.0f);
  EXPECT_TRUE(s->faildRagdoll);
  EXPECT_TRUE(s->playShotClip);
  EXPECT_EQ(s->clip, nullptr);
  EXPECT_EQ(s->reviveCoin, 300);
  EXPECT_EQ(s->preTimeInt, 3000);
  EXPECT_EQ(s->PointYOffset, 0.5f);
  EXPECT_EQ(s->PointAirYOffset, -0.85f);
  EXPECT_EQ(s->csvStartLine, 2);
  // cos 45° x 280 / 10 x 1000 = 19798.99, rounded up to 19799.
  EXPECT_EQ(s->MapPreTimeInt(), 19799);
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(GameSettingTest, ShippedAssetLoadsOnceWithItsDerivedWindow) {
  GameSetting* s = GameSetting::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
  EXPECT_EQ(log->Count(engine::LogType::Warning), 0);
  // Recomputed from the loaded fields rather than written as a number, so the shipped values can
  // be tuned without breaking the test.
  const double expected =
      std::ceil(std::cos(s->Angle * M_PI / 180.0) * s->MapPreTimeDistance / s->MoveSpeed * 1000.0);
  EXPECT_EQ(s->MapPreTimeInt(), static_cast<int>(expected));
  EXPECT_GT(s->csvStartLine, 0);
  // Later accesses get the same object and do not derive again.
  s->MapPreTime = -7;
  // -7 is a value the derivation would overwrite, so finding it again proves that Instance() did
  // not run it a second time.
  EXPECT_EQ(GameSetting::Instance(), s);
  EXPECT_EQ(s->MapPreTimeInt(), -7);
}

TEST_F(GameSettingTest, AssetValuesReplaceTheDefaults) {
  UsePack();
  Write("Setting/GameSetting.asset", R"({"type": "GameSetting", "MoveSpeed": 20, "Angle": 0,
    "MapPreTimeDistance": 100, "csvStartLine": 1, "_closeAds": true, "faildRagdollAddForceDir": [1, 2, 3],
    "revieAnim": {"playMode": "eCrossFade", "AnimName": "Run", "time": 0.25}})");
  GameSetting* s = GameSetting::Instance();
  EXPECT_EQ(s->MoveSpeed, 20.0f);
  EXPECT_EQ(s->csvStartLine, 1);
  EXPECT_TRUE(s->_closeAds);
  EXPECT_EQ(s->faildRagdollAddForceDir, engine::Vector3(1, 2, 3));
  EXPECT_EQ(s->revieAnim.playMode, AnimatorPlayMode::eCrossFade);
  EXPECT_EQ(s->revieAnim.AnimName, "Run");
  EXPECT_EQ(s->revieAnim.time, 0.25f);
  // cos 0 x 100 / 20 x 1000 = 5000.
  EXPECT_EQ(s->MapPreTimeInt(), 5000);
  EXPECT_EQ(s->Gravity, 10.0f);  // absent from the asset: class default
}

TEST_F(GameSettingTest, LookAheadWindowFromSlopeDistanceAndSpeed) {
  UsePack();
  Write("Setting/GameSetting.asset", R"({"type": "GameSetting"})");
  GameSetting* s = GameSetting::Instance();
  struct Case {
    float angle;
    int distance;
    float speed;
    int ms;
  };
  // Rounding up shows in 280 / 3 x 1000 = 93333.3, which gives 93334. At 90 degrees a computed
  // cosine may miss zero slightly, and a tiny positive one would round up to 1 ms; the expected 0
  // guards that edge.
  const Case cases[] = {
      {45, 280, 10, 19799},                      // the class defaults
      {0, 280, 10, 28000},                       // flat road: exactly distance / speed
      {20, 280, 10, 26312}, {0, 280, 3, 93334},  // a fraction of a millisecond rounds up
      {90, 280, 10, 0},                          // straight down: no horizontal reach
      {0, 0, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " deg, " << c.distance << ", " << c.speed);
    s->Angle = c.angle;
    s->MapPreTimeDistance = c.distance;
    s->MoveSpeed = c.speed;
    // The window is stored, not computed on reading, so it must be derived again after the fields
    // change.
    s->Init();
    EXPECT_EQ(s->MapPreTimeInt(), c.ms);
  }
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(GameSettingTest, NoForwardSpeedFallsBackToTheDefaultSpeed) {
  UsePack();
  Write("Setting/GameSetting.asset", R"({"type": "GameSetting", "MoveSpeed": 0, "Angle": 0})");
  GameSetting* s = GameSetting::Instance();
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "gives no look-ahead window"));
  // The default speed 10 stands in for the division alone: 280 / 10 x 1000 = 28000.
  EXPECT_EQ(s->MapPreTimeInt(), 28000);
  EXPECT_EQ(s->MoveSpeed, 0.0f);  // the asset's value stays as it is
  // Cleared so that the next check cannot be met by the first error; a negative speed has to be
  // reported in its own right.
  log->Clear();
  s->MoveSpeed = -5;
  s->Init();
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "MoveSpeed -5"));
  EXPECT_EQ(s->MapPreTimeInt(), 28000);
}

TEST_F(GameSettingTest, MissingAssetIsLoggedAndTheDefaultsStandIn) {
  UsePack();
  GameSetting* s = GameSetting::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(
      log->Contains(engine::LogType::Error, "no settings asset at \"Setting/GameSetting\""));
  EXPECT_EQ(s->csvStartLine, 2);
  EXPECT_EQ(s->MapPreTimeInt(), 19799);
  log->Clear();
  EXPECT_EQ(GameSetting::Instance(), s);
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(GameSettingTest, EachWorldLoadsItsOwn) {
  UsePack();
  Write("Setting/GameSetting.asset", R"({"type": "GameSetting", "reviveCoin": 120})");
  // Changes the object in memory, not the asset, so the new world must read 120 from the file
  // again.
  GameSetting::Instance()->reviveCoin = 1;
  RestartWorld();
  // Has to point at the pack before the first Instance() call of the new world, which is when the
  // asset is read.
  engine::App().assetsRoot = pack_.string();
  EXPECT_EQ(GameSetting::Instance()->reviveCoin, 120);
}

}  // namespace
}  // namespace run_core_test
