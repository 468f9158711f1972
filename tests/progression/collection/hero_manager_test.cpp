/*
 * Tests hero ownership: fragment counts, the four lists that split heroes by super flag and
 * ownership, adding fragments, and applying a skin. Start puts the hero rows and saved counts in
 * place, runs the start-up and signals a chart read; the tests then compare counts and lists. The
 * manager is reached through static calls, so the steps of a test build on each other's state.
 * Relaunching checks what was really saved.
 */
#include "progression/collection/hero_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "catalog_fixture.h"
#include "support/analytics_probe.h"

namespace catalogs_test {
namespace {

using Ids = std::vector<int>;
constexpr auto kHeroInfo = HSave::SaveType::eHeroInfo;

// Heroes by kind: 0 open by default; 1 and 2 plain; 3 never drawn; 4 and 5 super; 6 super and
// never drawn.
const json kHeroes = json::array({
    {{"index", 0}, {"defaultOpen", true}},
    {{"index", 1}},
    {{"index", 2}},
    {{"index", 3}, {"noRamdom", true}},
    {{"index", 4}, {"super", true}},
    {{"index", 5}, {"super", true}},
    {{"index", 6}, {"super", true}, {"noRamdom", true}},
});

class HeroManagerTest : public CatalogTest {
 protected:
  // Saved fragments, then the start-up and a chart read.
  void Start(const std::vector<std::pair<int, int>>& saved) {
    // Rows and saved fragments must be in place first, because StartCollection is what loads the
    // counts from them.
    Heroes(kHeroes);
    for (const auto& [hero, count] : saved)
      HSave::SaveInt("HeroGuide_" + std::to_string(hero), count, kHeroInfo);
    StartCollection(*world);
    HeroManager::OnPointReaded();
  }
  // Joins the lists in a fixed order, closing each with -9, so one comparison covers membership,
  // order and absence. {0, -9, 1, 2, -9, -9, 4, 5, 6, -9} means 0 is owned, 1 and 2 are not, no
  // super hero is owned, and 4, 5 and 6 are still missing.
  static Ids Lists() {
    Ids all;
    for (const Ids* list : {&HeroManager::hasHero(), &HeroManager::noHasHero(),
                            &HeroManager::superHasHero(), &HeroManager::superNoHasHero()}) {
      all.insert(all.end(), list->begin(), list->end());
      all.push_back(-9);  // list end
    }
    return all;
  }
};

TEST_F(HeroManagerTest, CountsComeFromDefaultOpenAndTheSavedFragments) {
  Start({{0, 7}, {1, 99}, {2, 100}, {4, 250}, {9, 100}});
  struct Case {
    int id, real;
  };
  // Hero 0 reads 100 despite its saved 7, and 4 keeps 250 because counts are not cut at 100. Id 9
  // has saved fragments but no row, so it reads 0 like -1.
  for (Case c : {Case{0, 100}, {1, 99}, {2, 100}, {3, 0}, {4, 250}, {9, 0}, {-1, 0}}) {
    EXPECT_EQ(HeroManager::GetHeroGuideRealCount(c.id), c.real) << c.id;
    EXPECT_EQ(HeroManager::GetHeroGuideCount(c.id), c.real) << c.id;  // ads on
  }
  EXPECT_TRUE(log->Contains("获取不到指定ID的设置:9"));
  EXPECT_TRUE(log->Contains("获取不到指定ID的设置:-1"));
  ASSERT_NE(HeroManager::GetGuideItem(1), nullptr);
  EXPECT_EQ(HeroManager::GetGuideItem(1)->heroID, 1);
  EXPECT_EQ(HeroManager::GetGuideItem(1)->count, 99);
  EXPECT_EQ(HeroManager::GetGuideItem(0)->count, 7);  // kept, though it reads 100
  EXPECT_EQ(HeroManager::GetGuideItem(9), nullptr);
  EXPECT_TRUE(log->Contains("获取不到指定ID:9"));
  EXPECT_EQ(HeroManager::heroKey().at(6), "HeroGuide_6");
  EXPECT_EQ(HeroManager::heroKey().size(), 7u);
}

TEST_F(HeroManagerTest, WithAdsOffEveryHeroShowsOwnedWhileTheListsKeepTheRealCounts) {
  Start({{1, 40}});
  AdsOff(true);
  // Even 9, which has no row, shows 100 here.
  for (int id : {0, 1, 2, 5, 9}) {
    EXPECT_EQ(HeroManager::GetHeroGuideCount(id), 100) << id;
  }
  EXPECT_EQ(HeroManager::GetHeroGuideRealCount(1), 40);
  // Sorting again while ads are off would move 1 and 2 to the owned list if it used the shown
  // count.
  HeroManager::OnPointReaded();
  EXPECT_EQ(Lists(), (Ids{0, -9, 1, 2, -9, -9, 4, 5, 6, -9}));
  EXPECT_EQ(HeroManager::TryGetIndex(1), 1);  // still a hero to win
  // The 40 comes back, so the shown 100 never replaced the stored count.
  AdsOff(false);
  EXPECT_EQ(HeroManager::GetHeroGuideCount(1), 40);
}

TEST_F(HeroManagerTest, TheListsSortHeroesByKindAndOwnership) {
  // Hero 3 has enough fragments but stays unlisted, while 6, also never drawn, is listed because
  // it is super.
  Start({{1, 100}, {3, 100}, {5, 100}, {6, 120}});
  // owned plain, unowned plain, owned super, unowned super; never-drawn plain heroes nowhere
  EXPECT_EQ(Lists(), (Ids{0, 1, -9, 2, -9, 5, 6, -9, 4, -9}));
  EXPECT_EQ(HeroManager::NoHasCount(), 1);
  EXPECT_EQ(HeroManager::SuperHasCount(), 2);
  EXPECT_EQ(HeroManager::SuperNoHasCount(), 1);
}

// 99 fragments do not own a hero; the fragment that makes 100 moves it at once.
TEST_F(HeroManagerTest, AddingFragmentsStoresThemAndMovesAHeroAtAHundred) {
  Start({{1, 98}, {4, 99}});
  struct Case {
    int hero, add, count;
    Ids lists;  // after the add
  };
  // The rows run in order on one state: hero 1 goes 98, 99, 100, 105. Reordering them changes the
  // expected counts and lists.
  const Case cases[] = {
      {1, 1, 99, {0, -9, 1, 2, -9, -9, 4, 5, 6, -9}},
      {1, 1, 100, {0, 1, -9, 2, -9, -9, 4, 5, 6, -9}},
      {1, 5, 105, {0, 1, -9, 2, -9, -9, 4, 5, 6, -9}},  // not listed twice
      {4, 1, 100, {0, 1, -9, 2, -9, 4, -9, 5, 6, -9}},
      {0, 30, 30, {0, 1, -9, 2, -9, 4, -9, 5, 6, -9}},  // open by default: stored anyway
      {2, INT_MAX, INT_MAX, {0, 1, 2, -9, -9, 4, -9, 5, 6, -9}},
      {2, 1, INT_MAX, {0, 1, 2, -9, -9, 4, -9, 5, 6, -9}},  // held at the int range
      {9, 12, 12, {0, 1, 2, -9, -9, 4, -9, 5, 6, -9}},      // no such hero: nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hero) + " + " + std::to_string(c.add));
    // The return value is the new total; for the unknown hero 9 it is just the amount added, and
    // nothing is stored.
    EXPECT_EQ(HeroManager::AddCount(c.hero, c.add), c.count);
    EXPECT_EQ(Lists(), c.lists);
  }
  EXPECT_EQ(HeroManager::GetHeroGuideRealCount(0), 100);
  EXPECT_FALSE(HSave::KeyExists("HeroGuide_9", kHeroInfo));

  Relaunch();  // what reached the file
  Heroes(kHeroes);
  StartCollection(*world);
  for (auto [hero, count] : {std::pair{0, 30}, {1, 105}, {2, INT_MAX}, {4, 100}})
    EXPECT_EQ(HeroManager::GetGuideItem(hero)->count, count) << hero;
}

TEST_F(HeroManagerTest, ApplyingASkinSavesTheHeroInUseAndReportsIt) {
  Start({});
  testing_support::StartTrackingFront();
  HeroManager::ApplySkin(2, "Use");
  const testing_support::TrackedRecord* used = testing_support::LastTracked("Use_Skin");
  ASSERT_NE(used, nullptr);
  // The fallback values differ from the expected ones, so a missing property fails the check
  // instead of throwing.
  EXPECT_EQ(used->properties.value("UseType", ""), "Use");
  EXPECT_EQ(used->properties.value("skin_id", -1), 2);
  Relaunch();
  EXPECT_EQ(SavedInt("DefaultCharacter", HSave::SaveType::eGameInfo), 2);
}

}  // namespace
}  // namespace catalogs_test
