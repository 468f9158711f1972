#include <gtest/gtest.h>

#include "run/v11/game_setting_v11.h"
#include "song_catalogue_fixture.h"
#include "support/analytics_probe.h"

namespace songs_test {
namespace {

// The catalogue packaged with the game builds without a report in every language.
class ShippedCatalogueTest : public testing_support::EngineTest {};

TEST_F(ShippedCatalogueTest, EveryLanguageBuildsAFullLevelTable) {
  for (const char* language : {"en", "zh", "es"}) {
    SCOPED_TRACE(language);
    RestartWorld();
    GameTools::StartToolCoroutine(HSave::Load());
    ASSERT_TRUE(world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20, kDt));
    testing_support::StartTrackingFront();
    HGameManager::set_LocalizationKey(language);
    engine::Coroutine startUp = GameTools::StartToolCoroutine(SongManager::Init_SongManager());
    ASSERT_TRUE(world->RunUntil([&] { return startUp.IsDone(); }, 50, kDt));

    EXPECT_TRUE(testing_support::TrackedEvents().empty());
    EXPECT_EQ(log->Count(engine::LogType::Error), 0);
    EXPECT_EQ(log->Count(engine::LogType::Warning), 0);
    ASSERT_NE(SongManager::currentTrackList(), nullptr);
    EXPECT_EQ(SongManager::currentTrackList()->LocalizationKey, language);
    EXPECT_FALSE(SongManager::shopSongs().empty());
    for (const std::string& name : SongManager::shopSongs()) {
      SongManager::SongItemPtr song = SongManager::GetSongItem(name);
      ASSERT_NE(song, nullptr) << name;
      EXPECT_TRUE(song->shopItem) << name;
    }

    ASSERT_NE(SongManager::SongItemGroup(), nullptr);
    const int maxLevel = SongManager::SongItemGroup()->MaxLevel;
    EXPECT_GT(maxLevel, 0);
    for (int level = 1; level <= maxLevel; ++level) {
      SongManager::SongItemPtr song = SongManager::GetSongItemByLevel(level);
      ASSERT_NE(song, nullptr) << level;
      EXPECT_TRUE(song->display) << level;
    }
    GameSetting_V11* rules = GameSetting_V11::Instance();
    ASSERT_NE(rules, nullptr);
    for (const BossLevelItem& boss : rules->bossLevelSong)
      EXPECT_EQ(SongManager::GetSongItemByLevel(boss.level)->disName, boss.name);
    log->Clear();
  }
}

}  // namespace
}  // namespace songs_test
