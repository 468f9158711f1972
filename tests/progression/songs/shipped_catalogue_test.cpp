/*
 * Checks the real packaged catalogue rather than one written by the test: its level table, its
 * unlock paths and the state of its audio after start-up. The tests load the saves, run the
 * catalogue's start-up coroutine to its end and then question SongManager and the rules asset. The
 * language test repeats this in a fresh world per language, because the language has to be set
 * before the start-up picks its track list.
 */
#include <gtest/gtest.h>

#include <set>

#include "run/v11/game_setting_v11.h"
#include "song_catalogue_fixture.h"
#include "support/analytics_probe.h"

namespace songs_test {
namespace {

// The catalogue packaged with the game builds without a report in every language.
class ShippedCatalogueTest : public testing_support::EngineTest {
 protected:
  // The saves, then the catalogue's start-up run to its end.
  void StartUp() {
    GameTools::StartToolCoroutine(HSave::Load());
    ASSERT_TRUE(world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20, kDt));
    engine::Coroutine startUp = GameTools::StartToolCoroutine(SongManager::Init_SongManager());
    ASSERT_TRUE(world->RunUntil([&] { return startUp.IsDone(); }, 50, kDt));
  }
};

TEST_F(ShippedCatalogueTest, EveryLanguageBuildsAFullLevelTable) {
  for (const char* language : {"en", "zh", "es"}) {
    SCOPED_TRACE(language);
    RestartWorld();
    GameTools::StartToolCoroutine(HSave::Load());
    ASSERT_TRUE(world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20, kDt));
    // Tracking starts before the catalogue does, so that an error event sent during the start-up
    // would be seen by the check below.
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
    // Levels count from 1 and the last one is included, so a gap anywhere in the table stops the
    // test with the level's number.
    for (int level = 1; level <= maxLevel; ++level) {
      SongManager::SongItemPtr song = SongManager::GetSongItemByLevel(level);
      ASSERT_NE(song, nullptr) << level;
      EXPECT_TRUE(song->display) << level;
    }
    GameSetting_V11* rules = GameSetting_V11::Instance();
    ASSERT_NE(rules, nullptr);
    // A boss level must hold exactly the song its rule names, so the rules and the level table
    // cannot drift apart.
    for (const BossLevelItem& boss : rules->bossLevelSong)
      EXPECT_EQ(SongManager::GetSongItemByLevel(boss.level)->disName, boss.name);
    // Whatever the lookups above logged must not be counted against the next language.
    log->Clear();
  }
}

// Every way a song is reached has a song: by level alone, coins, a rewarded ad, the music shop,
// a boss level, and a download.
TEST_F(ShippedCatalogueTest, EveryUnlockPathHasASong) {
  // A fatal assertion inside StartUp only returns from StartUp. This wrapper ends the test too,
  // before it reads a catalogue that was never built.
  ASSERT_NO_FATAL_FAILURE(StartUp());
  std::set<std::string> paths;
  for (const std::string& name : SongManager::allSongs()) {
    SongManager::SongItemPtr song = SongManager::GetSongItem(name);
    ASSERT_NE(song, nullptr) << name;
    if (!song->needUnlock) paths.insert("level");
    // A song that only an ad can unlock does not count as a coin song, even with a score set. One
    // with ADUnlock set, onlyAdUnlock clear and an UnlockScore of 500 counts for both coins and
    // ad.
    if (song->needUnlock && !(song->ADUnlock && song->onlyAdUnlock) && song->UnlockScore > 0)
      paths.insert("coins");
    if (song->needUnlock && song->ADUnlock) paths.insert("ad");
    if (song->download) paths.insert("download");
  }
  if (!SongManager::shopSongs().empty()) paths.insert("shop");
  GameSetting_V11* rules = GameSetting_V11::Instance();
  ASSERT_NE(rules, nullptr);
  for (const BossLevelItem& boss : rules->bossLevelSong)
    if (SongManager::GetSongItem(boss.name)) paths.insert("boss");
  // The sets are compared whole, so the failure message shows which path has lost its last song.
  EXPECT_EQ(paths, (std::set<std::string>{"ad", "boss", "coins", "download", "level", "shop"}));
}

// The start-up reads the catalogue without decoding the packaged songs: a song's audio is opened
// when it is played or previewed.
TEST_F(ShippedCatalogueTest, StartUpLeavesThePackagedSongsUndecoded) {
  ASSERT_NO_FATAL_FAILURE(StartUp());
  auto* packaged = engine::Resources::Load<SongItemGroup>(SongItemGroup::kPackagedSongsPath);
  ASSERT_NE(packaged, nullptr);
  ASSERT_FALSE(packaged->songItem.empty());
  for (const SongItemRef& row : packaged->songItem) {
    // Rows without packaged audio, such as a download-only song, have no clip whose state could be
    // checked.
    if (!row || !row->audioClip) continue;
    SCOPED_TRACE(row->disName);
    // This has to come before length(), because asking for the length is what loads the clip.
    EXPECT_EQ(row->audioClip->loadState(), engine::AudioDataLoadState::Unloaded);
    EXPECT_GT(row->audioClip->length(), 60.0f);  // opened on this first use
    EXPECT_EQ(row->audioClip->loadState(), engine::AudioDataLoadState::Loaded);
  }
}

}  // namespace
}  // namespace songs_test
