#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "catalog_fixture.h"
#include "progression/collection/hero_manager.h"
#include "run/flow/h_game_manager.h"

namespace catalogs_test {
namespace {

using Ids = std::vector<int>;
using IdSet = std::set<int>;

// Plain heroes 0..3 and super heroes 10..12; `owned` of them hold 100 fragments.
class HeroPickersTest : public CatalogTest {
 protected:
  void Own(const Ids& owned) {
    json rows = json::array();
    for (int id : {0, 1, 2, 3}) rows.push_back({{"index", id}});
    for (int id : {10, 11, 12}) rows.push_back({{"index", id}, {"super", true}});
    Heroes(rows);
    for (int id : {0, 1, 2, 3, 10, 11, 12}) {
      const bool isOwned = std::find(owned.begin(), owned.end(), id) != owned.end();
      HSave::SaveInt("HeroGuide_" + std::to_string(id), isOwned ? 100 : 0,
                     HSave::SaveType::eHeroInfo);
    }
    StartCollection(*world);
    HeroManager::OnPointReaded();
    HeroManager::hasGroup().clear();
  }
  // What 60 draws gave.
  static IdSet Draws(const std::function<int()>& pick) {
    IdSet seen;
    for (int i = 0; i < 60; ++i) seen.insert(pick());
    return seen;
  }
};

TEST_F(HeroPickersTest, RandomUnownedDrawsCoverTheUnownedHeroesOrGiveMinusOne) {
  struct Case {
    Ids owned;
    IdSet plain, super;
  };
  const Case cases[] = {
      {{}, {0, 1, 2, 3}, {10, 11, 12}},
      {{0, 2, 11}, {1, 3}, {10, 12}},
      {{0, 1, 2, 3, 10, 11, 12}, {-1}, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.owned));
    Own(c.owned);
    EXPECT_EQ(Draws(HeroManager::RamdomNoHas), c.plain);
    EXPECT_EQ(Draws(HeroManager::SuperRamdomNoHas), c.super);
  }
}

TEST_F(HeroPickersTest, TryGetIndexKeepsAnUnownedTargetAndReplacesAnOwnedOne) {
  struct Case {
    Ids owned;
    int target;
    IdSet plain, super;  // what TryGetIndex and SuperTryGetIndex give
  };
  const Case cases[] = {
      {{0}, 1, {1}, {1}},                          // not owned: as it is
      {{0}, 7, {7}, {7}},                          // no such hero: not owned either
      {{0, 1, 10}, 0, {2, 3}, {11, 12}},           // owned: an unowned one instead
      {{0, 1, 2, 3, 10, 11, 12}, 2, {2}, {2}},     // none left: the target
      {{0, 1, 2, 3, 10, 11, 12}, -1, {-1}, {-1}},  // -1 has no row, so is not owned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.owned) + " target " + std::to_string(c.target));
    Own(c.owned);
    EXPECT_EQ(Draws([&] { return HeroManager::TryGetIndex(c.target); }), c.plain);
    EXPECT_EQ(Draws([&] { return HeroManager::SuperTryGetIndex(c.target); }), c.super);
  }
}

// Owned heroes not yet given to a gate come first; once all were given one may repeat.
TEST_F(HeroPickersTest, RandomOwnedPrefersHeroesNotYetGivenThisRun) {
  struct Case {
    Ids owned;
    IdSet given;
    IdSet drawn;
  };
  const Case cases[] = {
      {{0, 1, 2}, {}, {0, 1, 2}},      {{0, 1, 2}, {0, 2}, {1}}, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}},
      {{0, 1}, {0, 1, 3, 10}, {0, 1}}, {{10, 11}, {}, {-1}},  // super heroes are not drawn here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.owned) + " given " + testing::PrintToString(c.given));
    Own(c.owned);
    HeroManager::hasGroup() = c.given;
    EXPECT_EQ(Draws(HeroManager::RamdomHas), c.drawn);
    EXPECT_EQ(HeroManager::hasGroup(), c.given);  // the draw gives nobody away
  }
}

TEST_F(HeroPickersTest, RandomOwnedSuperHeroSkipsTheTargetOrGivesZero) {
  struct Case {
    Ids owned;
    int target;
    IdSet drawn;
  };
  const Case cases[] = {
      {{10, 11, 12}, 11, {10, 12}},
      {{10, 11}, 10, {11}},
      {{11}, 11, {0}},  // only the excluded one
      {{}, 10, {0}},
      {{0, 1}, -1, {0}},  // plain heroes do not count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.owned) + " target " + std::to_string(c.target));
    Own(c.owned);
    EXPECT_EQ(Draws([&] { return HeroManager::SuperRamdomHas(c.target); }), c.drawn);
  }
}

// -1 stands for the current level's field-guide hero; the result is then TryGetIndex's.
TEST_F(HeroPickersTest, GatesTowardAnUnownedHeroStartFromTheLevelsGuideHero) {
  Write("Setting/HeroFieldGuide.csv", "Level,hero1_ID,hero1_Count\n3,2,50\n5,11,50\n");
  Write(
      "Setting/GameSetting_V11.asset",
      R"({"type": "GameSetting_V11", "HeroFieldGuideAsset": {"asset": "Setting/HeroFieldGuide"}})");
  struct Case {
    Ids owned;
    int level, target;
    IdSet plain, super;  // what GetNotHasRamdom and GetSuperNotHasRamdom give
  };
  const Case cases[] = {
      {{0}, 3, -1, {2}, {2}},
      {{0}, 3, 1, {1}, {1}},
      {{0, 2}, 3, -1, {1, 3}, {10, 11, 12}},  // the guide hero is owned: another one
      {{0, 11}, 5, -1, {1, 2, 3}, {10, 12}},
      {{0}, 4, -1, {-1}, {-1}},  // no guide row for the level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.owned) + " level " + std::to_string(c.level) +
                 " target " + std::to_string(c.target));
    Own(c.owned);
    HGameManager::set_currentLevel(c.level);
    EXPECT_EQ(Draws([&] { return HeroManager::GetNotHasRamdom(c.target); }), c.plain);
    EXPECT_EQ(Draws([&] { return HeroManager::GetSuperNotHasRamdom(c.target); }), c.super);
  }
}

// -2 leaves the gate open for a later RamdomHas; what the gate gets joins the run's group.
TEST_F(HeroPickersTest, GatesTowardAnOwnedHeroUseTheHeroInUseOrLeaveTheGateOpen) {
  struct Case {
    int inUse, target, result;
    IdSet given;
  };
  const Case cases[] = {
      {0, -1, -2, {}},   // hero 0 in use
      {-3, -1, -2, {}},  // a negative hero in use counts as 0
      {2, -1, 2, {2}},  {2, 2, 0, {0}}, {2, 1, 1, {1}}, {2, 3, -2, {}},  // not owned
      {2, 7, -2, {}},                                                    // no such hero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("in use " + std::to_string(c.inUse) + " target " + std::to_string(c.target));
    Own({0, 1, 2, 10});
    HSave::SaveInt("DefaultCharacter", c.inUse, HSave::SaveType::eGameInfo);
    EXPECT_EQ(HeroManager::GetHasRamdom(c.target), c.result);
    EXPECT_EQ(HeroManager::hasGroup(), c.given);
  }
}

}  // namespace
}  // namespace catalogs_test
