#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/screen.h"
#include "engine/input/input_injector.h"
#include "engine/math/mathf.h"
#include "player_run_fixture.h"
#include "run/core/jump_point_param.h"
#include "run/flow/h_game_manager.h"
#include "run/player/touch_image.h"

namespace player_test {
namespace {

// The shipped start piece, then one-second road tiles from 1 s up to `roadEndMs`, leaving out
// the tiles that would start in [gapFrom, gapTo).
std::vector<std::string> Road(int roadEndMs, int gapFrom = -1, int gapTo = -1) {
  std::vector<std::string> rows = {"3,0,1000,0"};
  for (int s = 1000; s < roadEndMs; s += 1000)
    if (s < gapFrom || s >= gapTo)
      rows.push_back("4," + std::to_string(s) + "," + std::to_string(s + 1000) + ",0");
  return rows;
}

class MovePlayerTest : public PlayerRunTest {
 protected:
  void Start(const std::vector<std::string>& map, const std::vector<std::string>& chart,
             int seconds) {
    song = SongOf(map, chart, seconds);
    PrepareAndStart();
  }
  float X() const { return mover->transform()->position().x; }
  // A finger down at `from` and moved to `to`. The touch layer updates after the player here,
  // so the player reads each move a frame later.
  void Drag(engine::Vector2 from, engine::Vector2 to) {
    engine::InputInjector::TouchBegan(0, from);
    Step(1, kFrame);
    engine::InputInjector::TouchMoved(0, to);
    Step(2, kFrame);
  }
  // The touch is still seen in the frame it ends, and read by the player one frame on.
  void Release() {
    engine::InputInjector::TouchEnded(0);
    Step(3, kFrame);
  }
  float Y() const { return mover->transform()->position().y; }
};

TEST_F(MovePlayerTest, ThePlayerRidesTheRoadAtTheSongsDistance) {
  Start(Road(8000), {}, 6);
  PlayTo(3000);
  EXPECT_EQ(core->playState(), PlayState::ePlaying);
  EXPECT_TRUE(mover->isOnGround);
  EXPECT_NEAR(AboveRoad(), MovePlayer::kGroundSnapHeight, 0.3f);
  EXPECT_NEAR(mover->transform()->position().z, GameCore::TimeToZpos(core->GetTrackTime()), 0.6f);
  EXPECT_FLOAT_EQ(X(), 0);
}

// A drag across the screen moves the target ReductionFactor band widths; the target stops at
// the band's edge, and a new touch starts from where the player is, not from the old target.
TEST_F(MovePlayerTest, ADragSteersInsideTheBandAndRestartsFromThePlayer) {
  engine::Screen::SetResolution(1080, 1920);
  engine::GameObject::New("UI_Touch")->AddComponent<TouchImage>();
  Start(Road(12000), {}, 10);
  PlayTo(0);
  Drag({540, 960}, {1080, 960});  // half the width: a whole band to the right
  EXPECT_FLOAT_EQ(mover->targetX, 1.5f);
  float widest = X();
  for (int i = 0; i < 45; ++i) {
    Step(1, kFrame);
    widest = std::max(widest, X());
  }
  EXPECT_NEAR(X(), 1.5f, 1e-3);
  EXPECT_LE(widest, 1.5f);
  // Further right stops at the edge.
  engine::InputInjector::TouchMoved(0, {1500, 960});
  Step(2, kFrame);
  EXPECT_FLOAT_EQ(mover->targetX, 1.5f);
  EXPECT_LE(X(), 1.5f);
  Release();

  // A quick flick left, released at once: the player is part way there.
  Drag({540, 960}, {0, 960});  // half the width to the left: the whole band
  Release();
  const float released = X();
  EXPECT_GT(released, -1.5f);
  EXPECT_LT(released, 1.5f);
  EXPECT_FLOAT_EQ(mover->targetX, released);
  // The next drag of a sixth of the width moves the target half a band from the player.
  Drag({540, 960}, {720, 960});
  EXPECT_NEAR(mover->targetX, std::min(released + 1.0f, 1.5f), 1e-4);
  EXPECT_EQ(core->playState(), PlayState::ePlaying);
}

TEST_F(MovePlayerTest, WithoutFreeDragTheTargetSnapsToLanes) {
  GameSetting::Instance()->freeDrag = false;
  engine::Screen::SetResolution(1080, 1920);
  engine::GameObject::New("UI_Touch")->AddComponent<TouchImage>();
  Start(Road(12000), {}, 10);  // lanes at -1, 0 and 1
  PlayTo(0);
  Drag({540, 960}, {640, 960});  // 0.56 of a band: nearer the lane at 1
  EXPECT_FLOAT_EQ(mover->targetX, 1);
  const float first = X();
  EXPECT_NEAR(first, 1 * engine::Mathf::Clamp01(static_cast<float>(kFrame) * 12), 1e-4);
  Step(30, kFrame);
  EXPECT_NEAR(X(), 1, 1e-3);
}

// The arc of a length jump: its peak a quarter of the force above the line from the start's
// road height to the target's, which it reaches at the target time.
TEST_F(MovePlayerTest, TheLengthJumpArcMatchesItsWorkedNumbers) {
  MovePlayer::startY() = 0.98f;
  struct Case {
    float angle;
    int now;
    float targetAddY;
    float expected;
  };
  // Speed 10, jump from 1000 to 2000 ms with force 4; tan(20°) × 15 = 5.4596.
  const Case cases[] = {
      {0, 1000, 0, 1.48f},
      {0, 1500, 0, 2.48f},
      {0, 2000, 0, 1.48f},
      {0, 1500, 2, 3.48f},
      {0, 2000, 2, 3.48f},
      {20, 1500, 0, 2.48f - 5.4596f},
      {20, 1000, 0, 1.48f - 3.6397f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + "° at " + std::to_string(c.now));
    GameSetting::Instance()->Angle = c.angle;
    EXPECT_NEAR(MovePlayer::GetLengthJumpY(c.now, 1000, 2000, 4, c.targetAddY), c.expected, 1e-4);
  }
}

TEST_F(MovePlayerTest, ALengthJumpFliesItsArcAndLandsOnTheRoadAtItsTargetTime) {
  Start(Road(8000), {"256,,2000,0,,,4,!LJump_1000_4_1"}, 6);
  std::vector<float> jumps;
  mover->onJumpEvent +=
      engine::Delegate<void(float, float, float)>([&](float force, float anim, float air) {
        jumps = {force, anim, air};
      });
  PlayTo(2000);
  EXPECT_EQ(jumps, (std::vector<float>{4, 1, 1}));
  EXPECT_EQ(mover->startJumpTime, SongMs());
  EXPECT_EQ(mover->targetJumpTime, mover->startJumpTime + 1000);
  float peak = 0;
  while (SongMs() < mover->targetJumpTime) {
    Step(1, kFrame);
    const int t = SongMs();
    if (t >= mover->targetJumpTime) break;
    // No ground ray and no gravity: the arc alone says the height.
    EXPECT_NEAR(Y(),
                MovePlayer::GetLengthJumpY(t, mover->startJumpTime, mover->targetJumpTime, 4, 0),
                1e-3);
    peak = std::max(peak, AboveRoad());
  }
  EXPECT_NEAR(peak, 1 + MovePlayer::startY() + 0.5f, 0.05f);
  PlayTo(mover->targetJumpTime + 600);
  EXPECT_EQ(core->playState(), PlayState::ePlaying);
  EXPECT_TRUE(mover->isOnGround);
  EXPECT_LT(AboveRoad(), 0.4f);
}

TEST_F(MovePlayerTest, AForceJumpRisesAndFallsBackOntoTheRoad) {
  Start(Road(8000), {"256,,2000,0,,,4,!CallJump_0_8_0"}, 6);
  float air = 0;
  mover->onJumpEvent += engine::Delegate<void(float, float, float)>(
      [&](float, float, float seconds) { air = seconds; });
  PlayTo(2000);
  EXPECT_FLOAT_EQ(air, JumpPointParam::JumpForceToTime(8));
  EXPECT_FALSE(mover->isOnGround && mover->ySpeed < 0);
  float peak = 0;
  for (int i = 0; i < 12; ++i) {
    Step(1, kFrame);
    peak = std::max(peak, AboveRoad());
  }
  EXPECT_GT(peak, 1.0f);
  PlayTo(3500);
  EXPECT_TRUE(mover->isOnGround);
  EXPECT_LT(AboveRoad(), 0.4f);
  EXPECT_EQ(core->playState(), PlayState::ePlaying);
}

// The vertical-speed override has the last word after gravity and the move override chooses
// where the step ends, except that a length jump's arc alone sets the height; a new run starts
// without either.
TEST_F(MovePlayerTest, OverridesReplaceTheVerticalSpeedAndTheStepsEndUntilTheNextRun) {
  Start(Road(8000), {"256,,3000,0,,,4,!LJump_1000_4_1"}, 6);
  PlayTo(1000);
  ASSERT_TRUE(mover->isOnGround);
  mover->OnYSpeedOverride = [](engine::Vector3, float) { return 3.0f; };
  Step(1, kFrame);  // the ground ray still lifts the player onto the road first
  const float before = Y();
  Step(5, kFrame);
  EXPECT_FLOAT_EQ(mover->ySpeed, 3);
  EXPECT_NEAR(Y() - before, 3 * 5 * kFrame, 1e-3);
  mover->OnYSpeedOverride = nullptr;

  engine::Vector3 asked;
  mover->OnMoveOverride = [&](engine::Vector3 to) {
    asked = to;
    return engine::Vector3(1, to.y, to.z);
  };
  const float z = mover->transform()->position().z;
  Step(1, kFrame);
  EXPECT_GT(asked.z, z);  // the position the step would reach, not the one it starts from
  EXPECT_NEAR(X(), 1, 1e-3);
  EXPECT_NEAR(mover->transform()->position().z, asked.z, 1e-3);

  mover->OnMoveOverride = [](engine::Vector3 to) { return to + engine::Vector3(0, 5, 0); };
  PlayTo(3000);
  Step(3, kFrame);
  ASSERT_LT(SongMs(), mover->targetJumpTime);
  EXPECT_NEAR(
      Y(), MovePlayer::GetLengthJumpY(SongMs(), mover->startJumpTime, mover->targetJumpTime, 4, 0),
      1e-3);

  mover->OnGameInit();
  EXPECT_FALSE(mover->OnMoveOverride);
  EXPECT_FALSE(mover->OnYSpeedOverride);
}

// A pointer-down marks where the drag starts from the run's init to its finish, through a fail
// and a revive; after the finish the player no longer listens.
TEST_F(MovePlayerTest, APointerDownMarksTheDragsStartUntilTheRunFinishes) {
  Start(Road(4000), {}, 2);
  PlayTo(500);
  auto pressAt = [&](float x) {
    const engine::Vector3 at = mover->transform()->position();
    mover->transform()->set_position(engine::Vector3(x, at.y, at.z));
    HGameManager::CallPointerDown();
    return mover->startPos.x;
  };
  EXPECT_FLOAT_EQ(pressAt(0.7f), 0.7f);
  core->Faild("damage");
  EXPECT_FLOAT_EQ(pressAt(0.4f), 0.4f);
  core->Revive("ad");
  EXPECT_FLOAT_EQ(pressAt(-0.6f), -0.6f);
  ASSERT_TRUE(
      world->RunUntil([&] { return core->playState() != PlayState::ePlaying; }, 1000, kFrame));
  ASSERT_EQ(core->playState(), PlayState::eFinish);
  EXPECT_FLOAT_EQ(pressAt(0.9f), -0.6f);
}

TEST_F(MovePlayerTest, AGapInTheRoadFailsTheRunWithAFall) {
  Start(Road(8000, 3000, 5000), {}, 7);
  PlayTo(6000);
  EXPECT_EQ(core->playState(), PlayState::eFaild);
  const testing_support::TrackedRecord* dead = LastRecord("game_dead");
  ASSERT_NE(dead, nullptr);
  EXPECT_EQ(dead->properties["dead_reason"], "fall");
  // Into the gap, not before it.
  EXPECT_GT(core->GetTrackTime(), 3.0f);
  EXPECT_LT(core->GetTrackTime(), 4.0f);
}

TEST_F(MovePlayerTest, NothingFailsARunOnceItHasFinished) {
  // The song ends before the road does; the player then stands while the finish plays out.
  Start(Road(3000), {"256,,2900,0,,,3,"}, 2);
  ASSERT_TRUE(
      world->RunUntil([&] { return core->playState() != PlayState::ePlaying; }, 1000, kFrame));
  EXPECT_EQ(core->playState(), PlayState::eFinish);
  const engine::Vector3 at = mover->transform()->position();
  RunFor(6, kFrame);
  EXPECT_NE(core->playState(), PlayState::eFaild);
  EXPECT_EQ(Records("game_dead"), Lines{});
  EXPECT_EQ(mover->transform()->position(), at);
  EXPECT_EQ(LogFrom("view:UI_GameFinish"), Lines{"view:UI_GameFinish"});
}

TEST_F(MovePlayerTest, ARevivedPlayerIsInvincibleForItsTimeThenHitAgain) {
  int invincibleEnds = 0;
  // Obstacles in the player's lane at 2 s, 4 s (inside the revive's 5 s) and 9 s.
  Start(Road(12000), {"256,,2000,0,,,3,", "256,,4000,0,,,3,", "256,,9000,0,,,3,"}, 11);
  mover->onReviveInvincibleEvent += engine::Delegate<void()>([&] { ++invincibleEnds; });
  PlayTo(1000);
  EXPECT_EQ(invincibleEnds, 1);  // the first playing frame already reports it
  PlayTo(3000);
  ASSERT_EQ(core->playState(), PlayState::eFaild);
  EXPECT_EQ(LastRecord("game_dead")->properties["dead_reason"], "damage");
  EXPECT_EQ(LastRecord("game_dead")->properties["song_time"], 2000);
  const int failedAt = SongMs();
  core->Revive("ad");
  EXPECT_FLOAT_EQ(mover->InvincibleTime, 5);
  PlayTo(failedAt + 4900);
  EXPECT_EQ(core->playState(), PlayState::ePlaying);  // the obstacle at 4 s passed harmlessly
  EXPECT_GT(mover->InvincibleTime, 0);
  EXPECT_EQ(invincibleEnds, 1);
  PlayTo(failedAt + 5100);
  EXPECT_LE(mover->InvincibleTime, 0);
  EXPECT_EQ(invincibleEnds, 2);
  PlayTo(10000);
  EXPECT_EQ(core->playState(), PlayState::eFaild);
  EXPECT_EQ(LastRecord("game_dead")->properties["song_time"], 9000);
}

}  // namespace
}  // namespace player_test
