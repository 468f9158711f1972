#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "progression/collection/hero_manager.h"
#include "rules_fixture.h"
#include "run/flow/h_game_manager.h"

namespace run_v11_test {
namespace {

// The shipped hero catalog: hero 0 owned from the start, heroes 1 and 2 not owned, hero 3 a
// super hero not owned. The shipped field guide leads level 1's gates to hero 1, level 2's to
// hero 2.
class GateTargetsTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    HGameManager::set_currentLevel(1);
  }
  const Point& RowAt(int ms) const {
    for (const Point& p : core->points)
      if (p.StartTime == ms) return p;
    ADD_FAILURE() << "no row at " << ms;
    return core->points.front();
  }
  static constexpr HSave::SaveType kRecord = HSave::SaveType::eSongRandomState;
};

TEST_F(GateTargetsTest, GateKeysGiveTargetsAndAnimations) {
  UseChart(
      "256,,1000,0,,,1,To_2_3_x\n"     // four parts: target 2, animation 3
      "256,,2000,0,,,1,To_2_3\n"       // three parts: no animation
      "256,,3000,0,,,1,To_-1\n"        // the level's field-guide hero
      "256,,4000,0,,,1,CS_1\n"         // no gate key
      "256,,5000,0,,,-2,To_1_1_1\n");  // a car switch first
  Prepare(song);
  struct Case {
    int ms, target, anim;
  };
  for (const Case c : {Case{1000, 2, 3}, Case{2000, 2, 0}, Case{3000, 1, 0}, Case{4000, 0, 0}}) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(RowAt(c.ms).V11_ToTarget, c.target);
    EXPECT_EQ(RowAt(c.ms).V11_AnimIndex, c.anim);
  }
  const std::set<int>& shown = rules->currentItemCharacter;
  EXPECT_TRUE(shown.count(2) && shown.count(1) && shown.count(0));  // 0: the hero in use
}

TEST_F(GateTargetsTest, ASongOutsideTheTrackListKeepsItsDrawnHeroAcrossLaunches) {
  UseChart("256,,1000,0,,,50,To_-1\n");
  Prepare(song);
  const std::string key = "Ramdom_Test Song";
  ASSERT_TRUE(HSave::KeyExists(key, kRecord));
  const int drawn = HSave::LoadInt(key, -1, kRecord);
  EXPECT_EQ(drawn, 1);  // level 1's guide hero, not owned
  EXPECT_EQ(RowAt(1000).V11_ToTarget, 1);
  EXPECT_TRUE(HeroManager::hasGroup().count(1));

  // On another level the song's gate still leads to the hero drawn first.
  HGameManager::set_currentLevel(2);
  Prepare(song);
  EXPECT_EQ(RowAt(1000).V11_ToTarget, 1);

  // The record is on disk: the next launch reads the same hero.
  RestartWorld();
  GameTools::StartToolCoroutine(HSave::Load());
  ASSERT_TRUE(world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20, 0.125));
  EXPECT_EQ(HSave::LoadInt(key, -1, kRecord), drawn);
}

TEST_F(GateTargetsTest, TrackListSongsUseTheLevelKeys) {
  UseChart("256,,1000,0,,,50,To_-1\n256,,2000,0,,,52,To_3\n");
  song->inTrackList = true;
  Prepare(song);
  EXPECT_EQ(HSave::LoadInt("Random_Level_1", -1, kRecord), 1);
  EXPECT_EQ(HSave::LoadInt("SRL_1", -1, kRecord), 3);
  EXPECT_EQ(RowAt(2000).V11_ToTarget, 3);
  EXPECT_FALSE(HSave::KeyExists("Ramdom_Test Song", kRecord));
  // A level beyond the catalogue has no key: the gate leads to hero 0, and the read goes on.
  HGameManager::set_currentLevel(1000);
  Prepare(song);
  EXPECT_EQ(RowAt(1000).V11_ToTarget, 0);
  EXPECT_EQ(RowAt(2000).V11_ToTarget, 0);
  EXPECT_TRUE(EngineTest::log->Contains(engine::LogType::Error, "Error:"));
}

TEST_F(GateTargetsTest, AGateToTheHeroInUseLeadsToHeroZero) {
  HSave::SaveInt("DefaultCharacter", 1, HSave::SaveType::eGameInfo);
  HSave::SaveInt("Ramdom_Test Song", 1, kRecord);
  UseChart("256,,1000,0,,,50,To_1\n");
  Prepare(song);
  EXPECT_EQ(RowAt(1000).V11_ToTarget, 0);
}

TEST_F(GateTargetsTest, OwnedGatesLeftOpenDrawOnceEveryOtherGateHasItsHero) {
  // Heroes 0 (in use) and 2 are owned. A gate toward "an owned hero" and one toward hero 1,
  // which is not owned, are left open and drawn at the end: first the owned hero not given
  // yet, then, with every owned hero given, any owned one.
  HeroManager::AddCount(2, 100);
  UseChart("256,,1000,0,,,51,To_-1\n256,,2000,0,,,51,To_1\n256,,3000,0,,,51,To_0\n");
  Prepare(song);
  EXPECT_EQ(RowAt(3000).V11_ToTarget, 0);  // the hero in use
  EXPECT_EQ(RowAt(1000).V11_ToTarget, 2);
  const int repeated = RowAt(2000).V11_ToTarget;
  EXPECT_TRUE(repeated == 0 || repeated == 2) << repeated;
  EXPECT_EQ(HeroManager::hasGroup(), (std::set<int>{0, 2}));
}

}  // namespace
}  // namespace run_v11_test
