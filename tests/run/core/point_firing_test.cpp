/*
 * Plays short charts on the PointTest fixture and checks what happens when each point's time
 * arrives. A test starts a chart, marks placed points as touched with Trigger or as struck with
 * Hit, then runs frames with PlayTo up to a song time. Results are read from the flags on the
 * point, the player's HP and the fixture's ordered log of payments, events and jumps. Rows have an
 * instance only while placed, so points are fetched after the chart starts and before they are
 * recycled.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "point_fixture.h"
#include "run/core/point_instance_base.h"

// A point script that refuses its damage.
class RefusingDamageScript : public PointInstanceBase {
  ENGINE_OBJECT(RefusingDamageScript, PointInstanceBase)

 public:
  // Returning false spares the player's HP but does not stop the point from firing, as the last
  // case of the damage test shows.
  bool CallDamage() override { return false; }
};
ENGINE_REGISTER(RefusingDamageScript);

namespace run_core_test {
namespace {

using PointFiringTest = PointTest;

// Trigger only marks the point and raises prePointTrigger at once; payment and haptic wait for the
// point's time. The note's score of 10 is paid as 14 because it lies in the player's lane, which
// multiplies it by 1.4.
TEST_F(PointFiringTest, ATouchedPointPaysOnceAtItsTimeAndAMissedOneOnlyFires) {
  std::vector<std::string> triggers;
  PointInstance::prePointTrigger() += engine::Delegate<void(PointSettingItem*, PointInstance*)>(
      [&](PointSettingItem* item, PointInstance* point) {
        triggers.push_back(item->prefab + "@" + std::to_string(point->SourcePoint->StartTime));
      });
  StartChart({"256,,1000,0,,,1,", "128,,1000,0,,,2,"});
  PointInstance* note = Row(0).instance;
  PointInstance* coin = Row(1).instance;
  ASSERT_NE(note, nullptr);
  // Held separately because the row lets go of its instance on firing, and the object's active
  // state is checked after that.
  engine::Ref<engine::GameObject> noteObject = note->transform->gameObject();
  note->Trigger();
  EXPECT_TRUE(note->boom);
  EXPECT_EQ(triggers, (std::vector<std::string>{"Points/Point_Note@1000"}));

  // One frame of 125 ms before the note is due, so a point firing a frame early would show here.
  PlayTo(875);
  EXPECT_FALSE(note->boomed);
  EXPECT_TRUE(LogOf("paid.").empty());
  PlayTo(1000);
  EXPECT_EQ(LogOf("paid."), (Lines{"paid.score:14"}));
  EXPECT_EQ(haptics.played, (std::vector<HapticType>{HapticType::Light}));
  // Recycled on firing, at the end of that frame.
  EXPECT_EQ(Row(0).instance, nullptr);
  EXPECT_FALSE(noteObject->activeSelf());
  // The missed coin fired too, paying nothing, and stays on the road.
  EXPECT_TRUE(coin->boomed);
  EXPECT_FALSE(coin->boom);
  EXPECT_EQ(Row(1).instance, coin);

  // Runs well past both points to show that neither the recycled note nor the coin left on the
  // road pays later.
  PlayTo(2500);
  EXPECT_EQ(LogOf("paid."), (Lines{"paid.score:14"}));
  EXPECT_EQ(haptics.played.size(), 1u);
}

// The firing time is the row's start plus both offsets: 1000 + 100 + 150 = 1250 ms. At 1125 the
// coin is already past its own start and past the global offset alone, yet must not have fired.
TEST_F(PointFiringTest, TheFiringTimeCarriesTheGlobalAndTheTypeOffsets) {
  GameSetting::Instance()->PointBoomTimeOffset = 100;
  PointSetting::Instance()->GetItem(kCoin)->BoomTimeOffset = 150;
  StartChart({"256,,1000,0,,,2,"});
  PointInstance* coin = Row(0).instance;
  coin->Trigger();
  PlayTo(1125);
  EXPECT_FALSE(coin->boomed);
  PlayTo(1250);
  EXPECT_TRUE(coin->boomed);
  EXPECT_EQ(LogOf("paid."), (Lines{"paid.coin:1"}));
}

// "Same line" means the same millisecond here, not the same line cell: the points at 100 and 400
// exclude each other. One note and one coin pay at 1000, since each type counts separately, and
// the note at 2000 pays again as its time is new. Each note pays 12 instead of 14 because it lies
// off the player's lane.
TEST_F(PointFiringTest, OnlyTheFirstSameLineOncePointOfATypeAndMillisecondPays) {
  // Coins are same-line-once here too: the note taken at 1000 ms must not block them.
  PointSetting::Instance()->GetItem(kCoin)->SameLineOnlyOnce = true;
  StartChart({"100,,1000,0,,,1,", "400,,1000,0,,,1,", "100,,1000,0,,,2,", "400,,1000,0,,,2,",
              "100,,2000,0,,,1,"});
  // All the rows start before 3000 ms, so they are already placed when the chart starts and each
  // instance can be used.
  for (size_t i = 0; i < core->points.size(); ++i) Row(i).instance->Trigger();
  PlayTo(2000);
  Lines paid = LogOf("paid.");
  // Sorted because the order of payments within one frame is not part of what is checked.
  std::sort(paid.begin(), paid.end());
  EXPECT_EQ(paid, (Lines{"paid.coin:1", "paid.score:12", "paid.score:12"}));
}

// A touch alone does not fire a damage point; it needs Hit. Invincibility, auto-play and a
// refusing script each block the loss of HP while the point still fires.
TEST_F(PointFiringTest, ADamagePointFiresOnlyWhenHitAndDealsItsDamageUnlessPrevented) {
  struct Case {
    const char* name;
    bool hit;
    float invincible;
    bool autoMove;
    bool refusingScript;
    bool fired;
    bool damaged;
  };
  const Case cases[] = {
      {"touched only", false, 0, false, false, false, false},
      {"hit", true, 0, false, false, true, true},
      {"hit while invincible", true, 1, false, false, true, false},
      {"hit in auto-play", true, 0, true, false, true, false},
      {"hit, script refuses", true, 0, false, true, true, false},
  };
  // One case every 500 ms, each with its own settings when its time comes.
  std::vector<std::string> rows;
  for (size_t i = 0; i < std::size(cases); ++i)
    rows.push_back("256,," + std::to_string(1000 + 500 * i) + ",0,,,3,");
  StartChart(rows);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // The last row, at 3000 ms, lies outside the window placed at the start, so the song must move
    // on before its instance exists. This is also the moment the previous case fired, so changing
    // the shared settings now cannot affect that case.
    PlayTo(static_cast<int>(500 + 500 * i));  // the row is placed by now
    PointInstance* point = Row(i).instance;
    ASSERT_NE(point, nullptr);
    point->Trigger();
    point->Hit = c.hit;
    if (c.refusingScript)
      point->pointInstanceScript =
          point->transform->gameObject()->AddComponent<RefusingDamageScript>();
    player.mover->InvincibleTime = c.invincible;
    GameSetting::Instance()->AutoMove = c.autoMove;
    // Read anew for each case, since the plain hit has already taken one point of HP by the time
    // the later cases run.
    const int hp = player.mover->HP;
    PlayTo(static_cast<int>(1000 + 500 * i));
    EXPECT_EQ(point->boomed, c.fired);
    EXPECT_EQ(player.mover->HP, c.damaged ? hp - 1 : hp);
  }
  GameSetting::Instance()->AutoMove = false;
}

// A key starting with "!" or "-" is raised even when the point is missed, while a plain key needs
// a touch, so MissC and CallJump_0_2_0 leave no trace. BossAttack is raised without either and
// also goes out on the message bus. In CallJump_0_4_1 the last two numbers are the force 4 and
// animation 1; in LJump_800_2.5_1, 800 ms becomes the air time of 0.8 s, followed by force 2.5 and
// animation 1.
TEST_F(PointFiringTest, BoomKeysRaiseTheirEventsAndJumpsAsMarked) {
  struct Case {
    int time;
    int type;
    const char* key;
    bool touched;
  };
  // A frame apiece (frames of 125 ms), so that they fire in this order.
  const Case cases[] = {
      {250, kCoin, "!MissA", false},
      {500, kCoin, "-MissB", false},
      {750, kCoin, "MissC", false},
      {1000, kCoin, "TouchD", true},
      {1250, kCoin, "BossAttack", false},
      {1500, kJumpPad, "!CallJump_0_3_0", false},
      {1750, kJumpPad, "CallJump_0_2_0", false},
      {2000, kJumpPad, "CallJump_0_4_1", true},
      {2250, kJumpPad, "LJump_800_2.5_1", true},
  };
  std::vector<std::string> rows;
  for (const Case& c : cases)
    rows.push_back("256,," + std::to_string(c.time) + ",0,,," + std::to_string(c.type) + "," +
                   c.key);
  StartChart(rows);
  for (size_t i = 0; i < std::size(cases); ++i)
    if (cases[i].touched) Row(i).instance->Trigger();
  // Leaves out whatever was logged while the chart was started and its points touched.
  const size_t before = log.lines.size();
  PlayTo(2500);
  Lines fired;
  for (size_t i = before; i < log.lines.size(); ++i) {
    const std::string& line = log.lines[i];
    if (line.rfind("global:", 0) == 0 || line.rfind("player.Jump", 0) == 0 ||
        line.rfind("msg:Boss", 0) == 0)
      fired.push_back(line);
  }
  EXPECT_EQ(fired, (Lines{"global:MissA", "global:MissB", "global:TouchD", "global:BossAttack",
                          "msg:BossAttack", "global:CallJump_0_3_0", "player.Jump:3,0,0.8",
                          "global:CallJump_0_4_1", "player.Jump:4,1,1", "global:LJump_800_2.5_1",
                          "player.JumpLength:2.5,1,0.8"}));
  // The marker is taken off the row's key.
  EXPECT_EQ(Row(0).boomEventKey, "MissA");
  EXPECT_EQ(Row(1).boomEventKey, "MissB");
  EXPECT_EQ(Row(5).boomEventKey, "CallJump_0_3_0");
}

// The pad gets its jump index when it is placed, and Init then resets the jump list before the pad
// fires, so the index no longer has an entry. The error is logged and the jump left out, but the
// key's event is still raised.
TEST_F(PointFiringTest, AJumpIndexOutsideTheListIsLoggedAndSkipped) {
  StartChart({"256,,1000,0,,,4,CallJump_0_3_0"});
  PointInstance* pad = Row(0).instance;
  pad->Trigger();
  PointInstance::Init();
  PlayTo(1000);
  EXPECT_TRUE(engineLog().Contains(engine::LogType::Error, "Error:1000"));
  EXPECT_TRUE(LogOf("player.Jump").empty());
  EXPECT_EQ(LogOf("global:CallJump"), (Lines{"global:CallJump_0_3_0"}));
}

// The untouched pad at 1500 reaches its time without notifying either listener. For the touched
// coin, the scheduler's onTrigger comes before onPointBoom.
TEST_F(PointFiringTest, FiringListenersSeeTheTouchedPointsInOrder) {
  Lines seen;
  PointScheduler::onTrigger() += engine::Delegate<void(PointInstance*)>(
      [&](PointInstance* point) { seen.push_back("trigger:" + std::to_string(point->type)); });
  PointInstance::onPointBoom() += engine::Delegate<void(PointSettingItem*, PointInstance*)>(
      [&](PointSettingItem* item, PointInstance*) {
        seen.push_back("boom:" + std::to_string(item->type));
      });
  StartChart({"256,,1000,0,,,2,", "256,,1500,0,,,4,"});
  Row(0).instance->Trigger();
  PlayTo(1500);
  EXPECT_EQ(seen, (Lines{"trigger:2", "boom:2"}));
}

}  // namespace
}  // namespace run_core_test
