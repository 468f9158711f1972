#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "catalog_fixture.h"
#include "progression/collection/hero_manager.h"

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

}  // namespace
}  // namespace catalogs_test
