/*
 * Puts the car and trail managers through the same checks by way of a table of their functions, so
 * the two have to behave alike. SetUp loads the saves and writes both catalogs; a manager's Init
 * then joins catalog rows with saved fragment counts. Relaunching starts a new world over the same
 * data folder, which separates what was stored from what was only in memory. The tests of the
 * current index call the managers directly, because cars fall back to the song's own car and
 * trails do not.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "catalog_fixture.h"
#include "progression/collection/car_manager.h"
#include "progression/collection/car_setting.h"
#include "progression/collection/trail_manager.h"
#include "progression/collection/trail_setting.h"
#include "progression/songs/song_item.h"
#include "run/core/game_core.h"
#include "support/analytics_probe.h"

namespace catalogs_test {
namespace {

constexpr auto kCarInfo = HSave::SaveType::eCarInfo;
constexpr auto kGameInfo = HSave::SaveType::eGameInfo;

// The same operations of both managers, side by side.
struct Kind {
  const char* name;
  // An item's count is saved under this prefix and its id, such as CarS_2.
  const char* keyPrefix;
  const char* defaultKey;
  const char* useEvent;
  const char* idProperty;
  std::function<engine::Routine()> init;
  std::function<bool()> catalogLoaded;
  // real gives the count of an item, or 100 if it is open by default; shown gives 100 for every id
  // once ads are off.
  std::function<int(int)> real, shown;
  std::function<CarSaveItem*(int)> item;
  // Returns the new stored count, or just the amount passed in when the item does not exist.
  std::function<int(int, int)> add;
  std::function<void(int, const std::string&)> apply;
  std::function<std::map<int, std::string>&()> keys;
};

const Kind kKinds[] = {
    {"cars", "CarS_", "DefaultCar", "Use_Car", "car_id", CarManager::Init,
     [] { return CarSetting::Instance() != nullptr; }, CarManager::GetRealFragmentCount,
     CarManager::GetFragmentCount, CarManager::GetSaveItem, CarManager::AddCount,
     CarManager::ApplyCar, CarManager::KeyDic},
    {"trails", "TrailS_", "DefaultTrail", "Use_Trail", "trail_id", TrailManager::Init,
     [] { return TrailSetting::Instance() != nullptr; }, TrailManager::GetRealFragmentCount,
     TrailManager::GetFragmentCount, TrailManager::GetSaveItem, TrailManager::AddCount,
     TrailManager::ApplyTrail, TrailManager::KeyDic},
};

// Items 0 (open by default), 1 and 2 in both catalogs.
class ItemManagersTest : public CatalogTest {
 protected:
  void SetUp() override {
    CatalogTest::SetUp();
    WriteCatalogs();
  }
  void WriteCatalogs() {
    const json rows =
        json::array({{{"index", 0}, {"defaultOpen", true}}, {{"index", 1}}, {{"index", 2}}});
    Cars(rows);
    Trails(rows);
  }
  static std::string Key(const Kind& k, int id) { return k.keyPrefix + std::to_string(id); }
};

TEST_F(ItemManagersTest, InitLoadsTheCatalogThenReadsTheSavedCounts) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    HSave::SaveInt(Key(k, 1), 99, kCarInfo);
    HSave::SaveInt(Key(k, 7), 100, kCarInfo);  // no such item
    EXPECT_EQ(k.real(1), 0);                   // empty before the start-up
    RunToEnd(*world, k.init());
    EXPECT_TRUE(k.catalogLoaded());
    // Keys come from the three catalog rows; the saved count of item 7 adds none.
    EXPECT_EQ(k.keys().size(), 3u);
    EXPECT_EQ(k.keys().at(2), Key(k, 2));
    struct Case {
      int id, real;
    };
    // Item 0 reads 100 with nothing saved because it is open by default, and item 1 reads its
    // saved 99. Item 7 has 100 saved but no catalog row, so it reads 0.
    for (Case c : {Case{0, 100}, {1, 99}, {2, 0}, {7, 0}}) {
      EXPECT_EQ(k.real(c.id), c.real) << c.id;
      EXPECT_EQ(k.shown(c.id), c.real) << c.id;  // ads on
    }
    EXPECT_TRUE(log->Contains("获取不到指定ID的设置:7"));
    ASSERT_NE(k.item(1), nullptr);
    EXPECT_EQ(k.item(1)->ID, 1);
    EXPECT_EQ(k.item(7), nullptr);
    EXPECT_TRUE(log->Contains("获取不到指定ID:7"));
    AdsOff(true);
    // Even item 7, which is in no catalog, is shown as 100; the real count below stays 99.
    for (int id : {1, 2, 7}) EXPECT_EQ(k.shown(id), 100) << id;
    EXPECT_EQ(k.real(1), 99);
    // Ads go back on because the next kind in the loop expects them on.
    AdsOff(false);
  }
}

TEST_F(ItemManagersTest, AddingFragmentsStoresThemForTheNextLaunch) {
  for (const Kind& k : kKinds) RunToEnd(*world, k.init());
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.add(1, 60), 60);
    EXPECT_EQ(k.add(1, 40), 100);
    EXPECT_EQ(k.add(0, 5), 5);  // open by default: stored, still reads 100
    EXPECT_EQ(k.real(0), 100);
    EXPECT_EQ(k.add(2, INT_MAX), INT_MAX);
    // The sum would overflow an int, so the count stays at INT_MAX.
    EXPECT_EQ(k.add(2, 1), INT_MAX);
    EXPECT_EQ(k.add(7, 12), 12);  // no such item: nothing changes
    EXPECT_FALSE(HSave::KeyExists(Key(k, 7), kCarInfo));
  }
  Relaunch();
  WriteCatalogs();
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    RunToEnd(*world, k.init());
    EXPECT_EQ(k.real(1), 100);
    // The saved item holds the stored 5, while the real count of an item open by default reads
    // 100.
    EXPECT_EQ(k.item(0)->count, 5);
    EXPECT_EQ(k.real(2), INT_MAX);
  }
}

TEST_F(ItemManagersTest, ApplyingAnItemSavesItAsTheOneInUseAndReportsIt) {
  // Tracking starts before anything is applied, as the events are looked up afterwards.
  testing_support::StartTrackingFront();
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    // No Init has run in this test, so applying must work without a loaded catalog.
    k.apply(2, "Gift");
    const testing_support::TrackedRecord* used = testing_support::LastTracked(k.useEvent);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->properties.value("UseType", ""), "Gift");
    // The fallback -1 is not the applied id, so an event without the property fails here.
    EXPECT_EQ(used->properties.value(k.idProperty, -1), 2);
  }
  Relaunch();
  EXPECT_EQ(SavedInt("DefaultCar", kGameInfo), 2);
  EXPECT_EQ(SavedInt("DefaultTrail", kGameInfo), 2);
  EXPECT_EQ(CarManager::GetCurrentIndex(), 2);
  EXPECT_EQ(TrailManager::GetCurrentIndex(), 2);
}

// The car of a run: the chosen one, else the one an ad gave the running song, else none.
TEST_F(ItemManagersTest, TheCurrentCarFallsBackToTheSongsOwnCar) {
  struct Case {
    bool saved;  // "DefaultCar" saved at all
    int defaultCar;
    const char* song;  // the run's song, null: no run core
    int expected;
  };
  // A saved index of 0 or more wins, even 0 while Alpha has car 1 of its own. A negative one gives
  // way to the song's car: 1 for Alpha, 2 for Beta. Gamma has none, and without a run there is no
  // song, so both give -1.
  for (Case c : {Case{true, 2, "Alpha", 2},
                 {true, 0, "Alpha", 0},
                 {true, -1, "Alpha", 1},
                 {false, 0, "Alpha", 1},
                 {true, -3, "Beta", 2},
                 {true, -1, "Gamma", -1},
                 {true, -1, nullptr, -1},
                 {true, 1, nullptr, 1}}) {
    SCOPED_TRACE(std::to_string(c.defaultCar) + " " + (c.song ? c.song : "no run"));
    // A new world drops the run core of the case before, so the cases without a song really have
    // none.
    RestartWorld();
    LoadSaves();
    HSave::SaveInt("DC_Alpha", 1, HSave::SaveType::eSongState);
    HSave::SaveInt("DC_Beta", 2, HSave::SaveType::eSongState);
    if (c.saved) HSave::SaveInt("DefaultCar", c.defaultCar, kGameInfo);
    if (c.song) {
      auto item = std::make_shared<SongItem>();
      // The name leads to the song's own car: Alpha belongs to the saved key DC_Alpha.
      item->disName = c.song;
      GameCore* core = engine::GameObject::New("GameCore")->AddComponent<GameCore>();
      core->StartCoroutine(core->Init_GameCore());  // makes it the run core
      core->set_currentAuidoItem(item);
    }
    EXPECT_EQ(CarManager::GetCurrentIndex(), c.expected);
  }
}

TEST_F(ItemManagersTest, TheCurrentTrailIsTheSavedOneOrNone) {
  struct Case {
    bool saved;
    int defaultTrail, expected;
  };
  // The unsaved case has to come first, since the loop does not restart and a saved value stays
  // for the next case. A negative value such as -4 reads as -1.
  for (Case c : {Case{false, 0, -1}, {true, 0, 0}, {true, 2, 2}, {true, -4, -1}}) {
    if (c.saved) HSave::SaveInt("DefaultTrail", c.defaultTrail, kGameInfo);
    EXPECT_EQ(TrailManager::GetCurrentIndex(), c.expected) << c.saved << c.defaultTrail;
  }
}

}  // namespace
}  // namespace catalogs_test
