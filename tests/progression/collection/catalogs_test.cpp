/*
 * Checks how the hero, car and trail catalogs turn JSON rows into lookups by index. Tests write
 * small catalogs, run the Init routines and then query the instances; an instance is null until
 * its file has loaded, so the order matters. When an index is repeated, its last row wins. The
 * last two tests cover missing catalogs and the committed content, where gifts and the field guide
 * must name existing rows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalog_fixture.h"
#include "engine/assets/png_codec.h"
#include "engine/assets/texture2d.h"
#include "progression/collection/car_setting.h"
#include "progression/collection/character_switch_setting_v11.h"
#include "progression/collection/gift_setting.h"
#include "progression/collection/trail_setting.h"
#include "run/v11/game_setting_v11.h"

namespace catalogs_test {
namespace {

class CatalogsTest : public CatalogTest {
 protected:
  // A picture "Icons/<name>" for the rows to name.
  void Picture(const std::string& name) {
    // Two by two pixels are enough, because the tests compare sprites by pointer and never look at
    // the pixels.
    engine::Texture2D texture(2, 2);
    std::vector<uint8_t> png = engine::EncodePng(texture);
    // Built from a range because PNG data contains zero bytes, which would cut off a string made
    // from a plain char pointer.
    Write("Icons/" + name + ".png", std::string(png.begin(), png.end()));
  }
};

// Every frame of the start-up: nothing before the first frame, the rows after it, the lookups
// after the second, the end after the third.
TEST_F(CatalogsTest, TheHeroCatalogLoadsThenBuildsItsLookupsAFrameApart) {
  Heroes(json::array({{{"index", 4}, {"commonGameObjectPrefab", "Knight"}}}));
  engine::Coroutine init = GameTools::StartToolCoroutine(CharacterSwitchSettingV11::Init());
  EXPECT_EQ(CharacterSwitchSettingV11::Instance(), nullptr);
  world->Frames(1, kDt);
  const CharacterSwitchSettingV11* heroes = CharacterSwitchSettingV11::Instance();
  ASSERT_NE(heroes, nullptr);
  EXPECT_EQ(heroes->settingItems.size(), 1u);
  // The row has been loaded but the lookup is not built yet, so searching for an existing index
  // still gives null.
  EXPECT_EQ(heroes->GetSetting(4), nullptr);
  world->Frames(1, kDt);
  ASSERT_NE(heroes->GetSetting(4), nullptr);
  // The lookups can be used one frame before the routine reports its end.
  EXPECT_FALSE(init.IsDone());
  world->Frames(1, kDt);
  EXPECT_TRUE(init.IsDone());
}

TEST_F(CatalogsTest, HeroLookupsTakeTheLastRowOfAnIndexAndNameTheGateEffects) {
  Picture("Knight");
  Picture("Witch");
  // Index 0 appears twice, and the later row must replace "Old" completely. It names both a common
  // and an Android prefab, to show which one is used. Row 7 names neither.
  Heroes(json::array({
      {{"index", 0}, {"commonGameObjectPrefab", "Old"}},
      {{"index", 1},
       {"androidGameObjectPrefab", "Witch"},
       {"heroIcon_Android", {{"asset", "Icons/Witch"}}}},
      {{"index", 0},
       {"commonGameObjectPrefab", "Knight"},
       {"androidGameObjectPrefab", "Unused"},
       {"heroIcon_Android", {{"asset", "Icons/Knight"}}},
       {"super", true}},
      {{"index", 7}},
  }));
  RunToEnd(*world, CharacterSwitchSettingV11::Init());
  const CharacterSwitchSettingV11* heroes = CharacterSwitchSettingV11::Instance();
  ASSERT_NE(heroes, nullptr);

  struct Case {
    int index;
    const char* prefab;  // null: no row
    const char* icon;    // texture-less name of the picture, null: none
    const char* roadPath;
  };
  // The common prefab wins when a row has both, so row 0 gives Knight and not Unused. Row 1 falls
  // back to the Android folder, and row 7, with no name, leaves the bare folder. Road paths end in
  // the index, as in To7; -1 has the path ToS without having a row, and 3 has nothing at all.
  for (const Case& c : {Case{0, "Character/Common/Knight", "Knight", "Point/Effect/Android/To0"},
                        {1, "Character/Android/Witch", "Witch", "Point/Effect/Android/To1"},
                        {7, "Character/Android/", nullptr, "Point/Effect/Android/To7"},
                        {-1, nullptr, nullptr, "Point/Effect/Android/ToS"},
                        {3, nullptr, nullptr, nullptr}}) {
    SCOPED_TRACE(c.index);
    const CharacterSwitchSettingItem* row = heroes->GetSetting(c.index);
    const std::string* prefab = heroes->GetTemplateGameObject(c.index);
    // Stops the test when a row is unexpectedly missing, since both pointers are dereferenced
    // below.
    ASSERT_EQ(row != nullptr, c.prefab != nullptr);
    ASSERT_EQ(prefab != nullptr, c.prefab != nullptr);
    if (c.prefab) {
      EXPECT_EQ(*prefab, c.prefab);
      EXPECT_EQ(row->GetPrefab(), c.prefab);
      EXPECT_EQ(row->GetSprite(), heroes->GetHeroIcon(c.index));
    }
    engine::Sprite* icon = heroes->GetHeroIcon(c.index);
    EXPECT_EQ(icon != nullptr, c.icon != nullptr);
    if (icon && c.icon) {
      // Loading the same path again must give the same sprite object, so comparing pointers is
      // enough.
      EXPECT_EQ(icon, engine::Resources::Load<engine::Sprite>(std::string("Icons/") + c.icon));
    }
    auto path = heroes->toTargetRoadPath.find(c.index);
    EXPECT_EQ(path != heroes->toTargetRoadPath.end(), c.roadPath != nullptr);
    // EXPECT carries on after a failure, so the end has to be ruled out again before the iterator
    // is used.
    if (c.roadPath && path != heroes->toTargetRoadPath.end()) {
      EXPECT_EQ(path->second, c.roadPath);
    }
  }
  EXPECT_TRUE(heroes->GetSetting(0)->super);  // the later row of index 0
}

// The car and trail catalogs: path, icon and row lookups, the last row of an index winning.
TEST_F(CatalogsTest, CarAndTrailLookupsTakeTheLastRowOfAnIndex) {
  Picture("Red");
  // One set of rows serves both catalogs, as they share these fields.
  const json rows = json::array({
      {{"index", 2}, {"prefabPath", "Items/Old"}},
      {{"index", 5}, {"prefabPath", "Items/Blue"}},
      {{"index", 2}, {"prefabPath", "Items/Red"}, {"Icon", {{"asset", "Icons/Red"}}}},
  });
  Cars(rows);
  Trails(rows);
  struct Kind {
    const char* name;
    std::function<engine::Routine()> init;
    std::function<const std::string*(int)> path;
    std::function<engine::Sprite*(int)> icon;
    // Both row types convert to CatalogRow, which lets one signature serve both catalogs.
    std::function<const CatalogRow*(int)> row;
  };
  // The lambdas ask for Instance at each call rather than keeping it, because it has no catalog to
  // give until init has run.
  const Kind kinds[] = {
      {"cars", CarSetting::Init,
       [](int i) { return CarSetting::Instance()->GetTemplateGameObject(i); },
       [](int i) { return CarSetting::Instance()->GetIcon(i); },
       [](int i) { return CarSetting::Instance()->GetSetting(i); }},
      {"trails", TrailSetting::Init,
       [](int i) { return TrailSetting::Instance()->GetTemplateGameObject(i); },
       [](int i) { return TrailSetting::Instance()->GetIcon(i); },
       [](int i) { return TrailSetting::Instance()->GetSetting(i); }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    RunToEnd(*world, k.init());
    ASSERT_NE(k.path(2), nullptr);
    EXPECT_EQ(*k.path(2), "Items/Red");
    ASSERT_NE(k.path(5), nullptr);
    EXPECT_EQ(*k.path(5), "Items/Blue");
    EXPECT_EQ(k.path(3), nullptr);
    // The icon comes from the second row of index 2. Row 5 exists without an icon and index 3 does
    // not exist; both give null.
    EXPECT_EQ(k.icon(2), engine::Resources::Load<engine::Sprite>("Icons/Red"));
    EXPECT_EQ(k.icon(5), nullptr);
    EXPECT_EQ(k.icon(3), nullptr);
    ASSERT_NE(k.row(2), nullptr);
    EXPECT_EQ(k.row(3), nullptr);
  }
  EXPECT_EQ(CarSetting::Instance()->GetSetting(2)->prefabPath, "Items/Red");
}

// A row that names nothing else reads the class defaults; a new editor row takes the next
// index with the same defaults.
TEST_F(CatalogsTest, RowsDefaultAndNewEditorRowsTakeTheNextIndex) {
  // The repeated 9 makes the row count, the number of different indexes and the highest index all
  // differ: 3, 2 and 9.
  const json rows = json::array({{{"index", 0}}, {{"index", 9}}, {{"index", 9}}});
  Heroes(rows);
  Cars(rows);
  Trails(rows);
  StartCollection(*world);
  ASSERT_NE(CharacterSwitchSettingV11::Instance(), nullptr);
  ASSERT_NE(CarSetting::Instance(), nullptr);
  ASSERT_NE(TrailSetting::Instance(), nullptr);

  auto expectDefaults = [](const CatalogRow& row) {
    EXPECT_TRUE(row.ShowInAltas);
    EXPECT_FALSE(row.defaultOpen);
    EXPECT_TRUE(row.unloclItem.unlock);
    EXPECT_TRUE(row.unloclItem.onlyAd);
    EXPECT_EQ(row.unloclItem.adCount, 1);
    EXPECT_EQ(row.unloclItem.coinCount, 0);
  };
  const CharacterSwitchSettingItem hero =
      CharacterSwitchSettingV11::Instance()->CustomAddFunction();
  const CarSettingItem car = CarSetting::Instance()->CustomAddFunction();
  const TrailSettingItem trail = TrailSetting::Instance()->CustomAddFunction();
  // The next index is the number of rows, 3, and not one above the highest, which would be 10.
  EXPECT_EQ(hero.index, 3);
  EXPECT_EQ(car.index, 3);
  EXPECT_EQ(trail.index, 3);
  EXPECT_EQ(CharacterSwitchSettingV11::Instance()->settingItems.size(), 3u);  // not added
  // The casts give the list one element type. The first three are the new editor rows and the
  // others are loaded rows, so both ways of making a row must give the same defaults.
  for (const CatalogRow* row :
       {static_cast<const CatalogRow*>(&hero), static_cast<const CatalogRow*>(&car),
        static_cast<const CatalogRow*>(&trail),
        static_cast<const CatalogRow*>(CharacterSwitchSettingV11::Instance()->GetSetting(9)),
        static_cast<const CatalogRow*>(CarSetting::Instance()->GetSetting(9)),
        static_cast<const CatalogRow*>(TrailSetting::Instance()->GetSetting(9))}) {
    ASSERT_NE(row, nullptr);
    expectDefaults(*row);
  }
  EXPECT_EQ(car.Speed, 30);
  EXPECT_EQ(CarSetting::Instance()->GetSetting(9)->Speed, 30);
  EXPECT_FALSE(hero.super);
  EXPECT_FALSE(hero.noRamdom);
  // With neither prefab named, only the Android folder is left, just as for a loaded row.
  EXPECT_EQ(hero.GetPrefab(), "Character/Android/");
}

TEST_F(CatalogsTest, AMissingCatalogStaysNullAndItsItemsCountZero) {
  // Nothing has been written, yet every Init must still come to its end: StartCollection waits for
  // each routine and fails if one hangs.
  StartCollection(*world);
  EXPECT_EQ(CharacterSwitchSettingV11::Instance(), nullptr);
  EXPECT_EQ(CarSetting::Instance(), nullptr);
  EXPECT_EQ(TrailSetting::Instance(), nullptr);
  for (const char* path :
       {"Setting/CharacterSwitchV11", "Setting/CarSetting", "Setting/TrailSetting"})
    EXPECT_TRUE(log->Contains(engine::LogType::Error, path)) << path;
  EXPECT_EQ(HeroManager::GetHeroGuideRealCount(0), 0);
  EXPECT_EQ(CarManager::GetRealFragmentCount(0), 0);
  EXPECT_EQ(TrailManager::GetRealFragmentCount(0), 0);
  EXPECT_TRUE(log->Contains("获取不到指定ID的设置:0"));
  // For an unknown item the call returns the 5 it was given, but stores nothing, so the dictionary
  // stays empty.
  EXPECT_EQ(HeroManager::AddCount(0, 5), 5);
  EXPECT_TRUE(HeroManager::HeroGuideDic().empty());
}

// The shipped catalogs load, and every hero, trail and car the daily gifts grant or the field
// guide names is in them.
TEST_F(CatalogsTest, TheShippedCatalogsHoldTheGiftedItems) {
  // Switches from the throw-away pack to the committed content. This has to happen before
  // StartCollection, which loads the catalogs.
  engine::App().assetsRoot = committedRoot;
  StartCollection(*world);
  const CharacterSwitchSettingV11* heroes = CharacterSwitchSettingV11::Instance();
  const CarSetting* cars = CarSetting::Instance();
  const TrailSetting* trails = TrailSetting::Instance();
  ASSERT_NE(heroes, nullptr);
  ASSERT_NE(cars, nullptr);
  ASSERT_NE(trails, nullptr);
  const GiftSetting* gifts = engine::Resources::Load<GiftSetting>(GiftSetting::kResourcePath);
  ASSERT_NE(gifts, nullptr);
  // giftValue is an index into the catalog that giftType selects. Gifts of other types are passed
  // over.
  for (const GiftItem& gift : gifts->giftItems) {
    SCOPED_TRACE(gift.giftValue);
    if (gift.giftType == GiftType::eHero) {
      EXPECT_NE(heroes->GetSetting(gift.giftValue), nullptr);
    }
    if (gift.giftType == GiftType::eCar) {
      EXPECT_NE(cars->GetSetting(gift.giftValue), nullptr);
    }
    if (gift.giftType == GiftType::eTrail) {
      EXPECT_NE(trails->GetSetting(gift.giftValue), nullptr);
    }
  }
  const GameSetting_V11* v11 = GameSetting_V11::Instance();
  ASSERT_NE(v11, nullptr);
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(v11->heroFieldGuideItems.empty());
  for (const HeroFieldGuideItem& guide : v11->heroFieldGuideItems) {
    // The level in the message tells which guide entry names a hero that is not in the catalog.
    EXPECT_NE(heroes->GetSetting(guide.hero1_ID), nullptr) << "level " << guide.Level;
  }
  // One of each is owned from the start: the hero, car and trail a fresh save begins with.
  EXPECT_EQ(HeroManager::GetHeroGuideRealCount(0), 100);
  EXPECT_EQ(CarManager::GetRealFragmentCount(0), 100);
  EXPECT_EQ(TrailManager::GetRealFragmentCount(0), 100);
}

}  // namespace
}  // namespace catalogs_test
