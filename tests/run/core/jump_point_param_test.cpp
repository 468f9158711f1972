/*
 * Checks how a row's key text becomes a jump: its kind, force, duration, animation value and
 * call-away flag. Keys are split at underscores, and the two factories read the parts differently:
 * NewForce takes the force and computes the air time from GameSetting's Angle and Gravity, while
 * NewLength takes the time straight from the key. Setting() must therefore run before a force jump
 * is built.
 */
#include "run/core/jump_point_param.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "run/core/boom_event_key.h"
#include "run/core/game_setting.h"
#include "run/core/point.h"
#include "settings_pack.h"

namespace run_core_test {
namespace {

class JumpPointParamTest : public SettingsPackTest {
 protected:
  // Changes the world's shared GameSetting in place, which is where JumpForceToTime finds the
  // slope and gravity. Init() is not called, so the look-ahead window keeps its old value.
  GameSetting* Setting(float angle, float gravity) {
    GameSetting* s = GameSetting::Instance();
    s->Angle = angle;
    s->Gravity = gravity;
    return s;
  }
  static Point Row(std::string key) {
    Point p;
    p.StartTime = 4000;
    p.boomEventKey = std::move(key);
    return p;
  }
};

TEST_F(JumpPointParamTest, AirTimeOfAForce) {
  struct Case {
    float angle, gravity, force, seconds;
  };
  // Seconds are 2 x (force + tan angle) / gravity: at 45 degrees, gravity 10 and force 4, 2 x (4 +
  // 1) / 10 = 1. The last case has tan 20° written out.
  const Case cases[] = {
      {0, 10, 0, 0},
      {0, 10, 5, 1},
      {45, 10, 0, 0.2f},  // the slope alone keeps the arc in the air
      {45, 10, 4, 1},
      {0, 20, 5, 0.5f},
      {20, 30, 3, 2 * (3 + 0.36397023f) / 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " deg, g " << c.gravity << ", force " << c.force);
    Setting(c.angle, c.gravity);
    EXPECT_NEAR(JumpPointParam::JumpForceToTime(c.force), c.seconds, 1e-6f);
  }
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(JumpPointParamTest, NoGravityIsLoggedAndGivesNoAirTime) {
  Setting(0, 0);
  // Dividing by zero gravity would give an endless jump, so the time is 0 and an error is logged.
  EXPECT_EQ(JumpPointParam::JumpForceToTime(5), 0.0f);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Gravity is 0"));
  Point row = Row("CallJump_0_3");
  EXPECT_EQ(JumpPointParam::NewForce(row, 1).jumpTime, 0);
}

TEST_F(JumpPointParamTest, ForceJumpFromTheKey) {
  Setting(0, 10);
  struct Case {
    const char* key;
    float force, anim;
    int ms;
    bool callAway;
  };
  // The third part is the force and the fourth the animation value; the second does not matter
  // here, as the 9 shows. Unreadable or empty force text becomes 2.5, so 2 x 2.5 / 10 s = 500 ms,
  // but a missing part gives 0.
  const Case cases[] = {
      {"CallJump_0_5_2", 5, 2, 1000, false},
      {"!CallJump_9_2.5_1.5", 2.5f, 1.5f, 500, true},
      {"-Jump_0_1", 1, 0, 200, true},
      {"Jump_0_x_y", 2.5f, 0, 500, false},  // a force that is not a number
      {"Jump_0", 0, 0, 0, false},           // fewer than three parts: no force
      {"Jump", 0, 0, 0, false},
      {"Jump_0_", 2.5f, 0, 500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The param keeps a pointer to the row, so the row is a named variable that outlives it.
    Point row = Row(c.key);
    JumpPointParam p = JumpPointParam::NewForce(row, 1.25f);
    EXPECT_EQ(p.jumpPointType, JumpPointType::eJumpForce);
    EXPECT_EQ(p.point, &row);
    EXPECT_EQ(p.jumpForce, c.force);
    EXPECT_EQ(p.jumpAnim, c.anim);
    EXPECT_EQ(p.jumpTime, c.ms);
    EXPECT_EQ(p.sourceY, 1.25f);
    EXPECT_EQ(p.callAway, c.callAway);
    EXPECT_TRUE(p.paramDic.empty());
  }
}

TEST_F(JumpPointParamTest, ForceJumpTimeIsTruncated) {
  Setting(0, 30);
  Point row = Row("CallJump_0_1");  // 2 x 1 / 30 = 0.0666.. s
  EXPECT_EQ(JumpPointParam::NewForce(row, 0).jumpTime, 66);
}

TEST_F(JumpPointParamTest, LengthJumpFromTheKey) {
  Setting(0, 10);
  struct Case {
    const char* key;
    int ms;
    float force, anim;
    bool callAway;
  };
  // Time, force and animation value follow the name. Force 3 would give 600 ms by the air-time
  // formula, yet 800 is expected, as the key decides. Unlike in NewForce, a missing force reads as
  // 2.5.
  const Case cases[] = {
      {"LJump_800_3_1", 800, 3, 1, false},
      {"!CallLengthJump_1200_4.5_0.5", 1200, 4.5f, 0.5f, true},
      {"LJump_x_y_z", 0, 2.5f, 0, false},
      {"LJump_650", 650, 2.5f, 0, false},  // absent parts read like text that is not a number
      {"LJump", 0, 2.5f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Point row = Row(c.key);
    JumpPointParam p = JumpPointParam::NewLength(row, -2);
    EXPECT_EQ(p.jumpPointType, JumpPointType::eJumpLength);
    EXPECT_EQ(p.jumpTime, c.ms);
    EXPECT_EQ(p.jumpForce, c.force);
    EXPECT_EQ(p.jumpAnim, c.anim);
    EXPECT_EQ(p.sourceY, -2.0f);
    EXPECT_EQ(p.callAway, c.callAway);
  }
}

TEST_F(JumpPointParamTest, KindsOfKeys) {
  struct Case {
    const char* key;
    bool length, force, callAway;
  };
  // A key is never both kinds: LJump contains Jump but counts as a length jump alone. A leading !
  // or - sets call-away whatever the rest says, even for a key that is no jump.
  const Case cases[] = {
      {"", false, false, false},         {"CallLengthJump_800_3", true, false, false},
      {"!LJump_800", true, false, true}, {"CallJump_0_3", false, true, false},
      {"-Jump", false, true, true},      {"CS_1.2", false, false, false},
      {"!BS_2", false, false, true},     {"BossAttack", false, false, false},
      {"jump", false, false, false},  // letter case counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(BoomEventKey::IsLengthJump(c.key), c.length);
    EXPECT_EQ(BoomEventKey::IsForceJump(c.key), c.force);
    EXPECT_EQ(BoomEventKey::IsCallAway(c.key), c.callAway);
  }
}

}  // namespace
}  // namespace run_core_test
