/*
 * Pins down how songs become owned, priced and saved, using one small catalogue. Before a test,
 * the saves are wiped, the world is restarted and the catalogue is started, so ownership begins
 * from the rows alone. Tests then unlock through AddSong or BuySong and read the outcome from the
 * cached SongState, the level table, the probe's list of notifications and the tracked analytics.
 * Restarting the world and starting again stands for a new app run, which separates what reached a
 * file from what was just in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "services/sdk/crash_report_keys.h"
#include "song_catalogue_fixture.h"

namespace songs_test {
namespace {

// Free needs no unlock, Coin is sold for 300, AdOnly is unlocked by ads only, Shop is a shop song.
class SongUnlockTest : public SongCatalogueTest {
 protected:
  // Wipes the saves before the world restarts, so no ownership or coins from an earlier case are
  // loaded back. The rows, track lists and bosses have to be in place before Start. Loops over
  // cases call this again for the same reason.
  void Fresh() {
    HSave::DeleteAllKey();
    RestartWorld();
    Catalogue(6, json::array(
                     {Row("Free", {{"needUnlock", false}}),
                      Row("Coin", {{"onlyAdUnlock", false}, {"UnlockScore", 300}}), Row("AdOnly"),
                      Row("Own", {{"UseCommonCoin", false}, {"coinSetting", {{"cupNode", {0.5}}}}}),
                      Row("Shop"), Row("X", {{"needUnlock", false}}),
                      // ad-only without the ad unlock: the flag alone does not keep it from sale
                      Row("PriceOnly", {{"ADUnlock", false}, {"UnlockScore", 50}})}));
    Tracks({"Free", "Coin", "AdOnly"}, {"Shop"});
    Bosses({{2, "X"}});
    Start();
  }
  void SetUp() override {
    SongCatalogueTest::SetUp();
    Fresh();
  }
  // Zero when the property was never reported, so a test can read it whether or not an unlock has
  // happened.
  static int TotalSong() {
    const json& properties = testing_support::TrackedUserProperties();
    return properties.contains("total_song") ? properties["total_song"].get<int>() : 0;
  }
};

TEST_F(SongUnlockTest, NewStatesAreOwnedExactlyWithoutUnlock) {
  std::shared_ptr<SongState> free = SongManager::GetSongState(Song("Free"));
  std::shared_ptr<SongState> coin = SongManager::GetSongState(Song("Coin"));
  EXPECT_TRUE(free->has);
  EXPECT_FALSE(coin->has);
  // Both states carry ulLv -1 although Free is owned: ownership and unlock level are separate, and
  // -1 stands for owned or not owned without a level.
  for (const auto& state : {free, coin}) {
    EXPECT_EQ(state->ulLv, -1);
    EXPECT_EQ(state->bestScore, 0);
    EXPECT_EQ(state->cupCount, 0);
    EXPECT_FALSE(state->downloading);
    EXPECT_FALSE(state->downError.has_value());
  }
  EXPECT_EQ(SongManager::GetSongState(Song("Coin")), coin);  // one object per song

  struct Case {
    const char* song;
    bool openAds;
    bool locked;
  };
  // Coin is not owned in either of its rows, yet its answer flips with openAds. IsLocked is
  // therefore not simply the opposite of has, and a caller has to pass the right flag.
  for (Case c : {Case{"Free", true, false},
                 {"Coin", true, true},
                 {"Coin", false, false},
                 {"AdOnly", false, false},
                 {"Shop", true, true}})
    EXPECT_EQ(SongManager::IsLocked(Song(c.song), c.openAds), c.locked)
        << c.song << " " << c.openAds;
}

TEST_F(SongUnlockTest, UnlockAtALevelNotifiesSavesAndJoinsTheTable) {
  // Checked before the unlock, so that finding Shop in this slot later can be put down to AddSong.
  EXPECT_NE(Levels(6)[2], "Shop");
  SongManager::AddSong(Song("Shop"), 3);
  EXPECT_EQ(probe->seen, (Names{"OnUnlockSong_Type1:Shop", "UpdateSongList"}));
  EXPECT_EQ(SongManager::NewSong(), "Shop");
  // Level 3 is index 2. X holds level 2 as the boss, Shop takes level 3 by its unlock level, and
  // the tracks fill the remaining slots in order: Free, Coin, AdOnly, then Free again.
  EXPECT_EQ(Levels(6), (Names{"Free", "X", "Shop", "Coin", "AdOnly", "Free"}));
  EXPECT_EQ(TotalSong(), 1);

  // Written to the song-state file: a new run of the app reads it back.
  RestartWorld();
  Start();
  std::shared_ptr<SongState> state = SongManager::GetSongState(Song("Shop"));
  EXPECT_TRUE(state->has);
  EXPECT_EQ(state->ulLv, 3);
  EXPECT_EQ(Levels(6)[2], "Shop");
}

TEST_F(SongUnlockTest, UnlockWithoutALevelLeavesTheTable) {
  // Owned at level 3 behind the table's back: only a rebuild would show it.
  std::shared_ptr<SongState> shop = SongManager::GetSongState(Song("Shop"));
  // GetSongState hands out the cached object itself, so these writes change what the manager sees
  // without any notification or rebuild.
  shop->has = true;
  shop->ulLv = 3;
  // With -1 the list is refreshed but the level table is not rebuilt, so Shop stays out of level 3
  // despite its state.
  SongManager::AddSong(Song("Coin"), -1);
  EXPECT_EQ(probe->seen, Names{"UpdateSongList"});
  EXPECT_EQ(SongManager::GetSongState(Song("Coin"))->ulLv, -1);
  EXPECT_NE(Levels(6)[2], "Shop");

  SongManager::AddSong(Song("Coin"), 0);  // level 0 counts as a level
  // The probe keeps adding to one list: the first entry is from the call with -1, the other two
  // from the call with 0.
  EXPECT_EQ(probe->seen, (Names{"UpdateSongList", "OnUnlockSong_Type1:Coin", "UpdateSongList"}));
  // The rebuild reads every owned level afresh, which is how unlocking Coin brings Shop's level 3
  // into the table.
  EXPECT_EQ(Levels(6)[2], "Shop");
}

// Free is owned from the start, yet both calls raise the total: 0, 1, 2. The figure counts AddSong
// calls, not distinct songs, and a later level replaces the earlier -1.
TEST_F(SongUnlockTest, UnlockingAnOwnedSongCountsAgain) {
  SongManager::AddSong(Song("Free"), -1);
  SongManager::AddSong(Song("Free"), 4);
  EXPECT_EQ(SongManager::GetSongState(Song("Free"))->ulLv, 4);
  EXPECT_EQ(TotalSong(), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("total_song"), 2);
  // Counted rather than compared as a whole list, because the call with level 4 raises a level
  // notification as well.
  EXPECT_EQ(std::count(probe->seen.begin(), probe->seen.end(), "UpdateSongList"), 2);
}

TEST_F(SongUnlockTest, WaitingPlayRequestRunsOnlyForItsSong) {
  struct Case {
    const char* waitingFor;
    const char* unlocked;
    bool runs;
  };
  // The first case unlocks the awaited song. The second unlocks another one, which uses up the
  // callback without running it.
  for (Case c : {Case{"Coin", "Coin", true}, {"Coin", "AdOnly", false}}) {
    SCOPED_TRACE(c.unlocked);
    Fresh();
    Names ran;
    SongManager::waitPlaySongItem() = Song(c.waitingFor);
    SongManager::WaitPlayGameCallBack() = [&](SongManager::SongItemPtr song) {
      ran.push_back(song->disName);
    };
    SongManager::AddSong(Song(c.unlocked), -1);
    EXPECT_EQ(ran, c.runs ? Names{c.waitingFor} : Names{});
    EXPECT_FALSE(SongManager::WaitPlayGameCallBack());  // dropped either way
    // The two halves of the request are cleared differently: the callback goes in both cases, the
    // awaited song just when it matched.
    EXPECT_EQ(SongManager::waitPlaySongItem() == nullptr, c.runs);
    // In the mismatch case Coin is still the awaited song, so this unlock would match if the
    // callback had survived. In the matching case the count must stay at 1.
    SongManager::AddSong(Song(c.waitingFor), -1);
    EXPECT_EQ(ran.size(), c.runs ? 1u : 0u);  // a dropped request never runs later
  }
}

// The callback sets up a new request for AdOnly while the Coin unlock is still running it. The
// slot is emptied after the callback returns, so that inner request is lost, and unlocking AdOnly
// afterwards runs nothing.
TEST_F(SongUnlockTest, RequestStartedByTheCallbackIsDroppedToo) {
  int inner = 0;
  SongManager::waitPlaySongItem() = Song("Coin");
  SongManager::WaitPlayGameCallBack() = [&](SongManager::SongItemPtr) {
    SongManager::waitPlaySongItem() = Song("AdOnly");
    SongManager::WaitPlayGameCallBack() = [&](SongManager::SongItemPtr) { ++inner; };
  };
  SongManager::AddSong(Song("Coin"), -1);
  EXPECT_FALSE(SongManager::WaitPlayGameCallBack());
  SongManager::AddSong(Song("AdOnly"), -1);
  EXPECT_EQ(inner, 0);
}

TEST_F(SongUnlockTest, BuySongFollowsPriceAndUnlockRules) {
  struct Case {
    const char* song;
    int coins;
    Names events;
    bool owned;
    int coinsAfter;
    Names toasts;
  };
  // A refused purchase still reports the attempt, but changes neither ownership nor coins. The
  // limit is inclusive: 299 coins fail against 300 with a toast, while exactly 300 or exactly 50
  // buys the song and leaves 0.
  const std::vector<Case> cases = {
      {"AdOnly", 1000, {"Coinunlock"}, false, 1000, {}},
      {"Free", 1000, {"Coinunlock"}, true, 1000, {}},  // needs no unlock: owned already, not sold
      {"Coin", 299, {"Coinunlock"}, false, 299, {"Not enough coins"}},
      {"PriceOnly", 50, {"Coinunlock", "Coinunlock_success"}, true, 0, {}},
      {"Coin", 300, {"Coinunlock", "Coinunlock_success"}, true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.song) + " " + std::to_string(c.coins));
    Fresh();
    HGameManager::set_GameCoin(c.coins);
    HGameManager::SetLocalizationTables({{"InsufficientBalance", "Not enough coins"}}, {});
    Names toasts;
    H_UIFramework::UIManager::ShowTipCallBack() +=
        H_Action<std::string>([&](std::string t) { toasts.push_back(t); });
    SongManager::set_currentPage("SongList");
    // Cleared last, after the set-up steps, so the events compared below come from BuySong alone.
    testing_support::ClearTracked();
    SongManager::BuySong(Song(c.song));
    EXPECT_EQ(Events(), c.events);
    for (const testing_support::TrackedRecord& record : testing_support::TrackedEvents()) {
      EXPECT_EQ(record.properties["page"], "SongList");
      EXPECT_EQ(record.properties["song_id"], c.song);
    }
    EXPECT_EQ(SongManager::GetSongState(Song(c.song))->has, c.owned);
    EXPECT_EQ(HGameManager::GameCoin(), c.coinsAfter);
    EXPECT_EQ(toasts, c.toasts);
  }
  // The successful purchase: paid through the coin change, unlocked without a level.
  EXPECT_EQ(probe->seen, (Names{"OnCoinUpdate", "UpdateSongList"}));  // the last case's
  EXPECT_EQ(SongManager::GetSongState(Song("Coin"))->ulLv, -1);
  // The default of -1 tells a stored balance of 0 from a missing key.
  EXPECT_EQ(HSave::LoadInt("GameCoin", -1, HSave::SaveType::eGameInfo), 0);
}

TEST_F(SongUnlockTest, SaveWritesCachedStatesOnly) {
  std::shared_ptr<SongState> coin = SongManager::GetSongState(Song("Coin"));
  coin->bestScore = 1234;
  EXPECT_EQ(HSave::LoadSongState("Coin"), nullptr);  // a new state is not in the record yet
  SongManager::Save("Unknown");                      // writes the file, adds nothing
  EXPECT_EQ(HSave::LoadSongState("Unknown"), nullptr);
  SongManager::Save("");
  // Compares pointers: after this save the record holds the very object the manager caches, not a
  // copy.
  EXPECT_EQ(HSave::LoadSongState("Coin"), coin);
  // This test never asked for Free's state, so it was already cached by the start-up and is saved
  // along with Coin's.
  EXPECT_NE(HSave::LoadSongState("Free"), nullptr);

  RestartWorld();
  Start();
  // The score was set directly on the state, so reading it after a restart shows it went through
  // the file.
  EXPECT_FLOAT_EQ(SongManager::GetSongState(Song("Coin"))->bestScore, 1234);
}

TEST_F(SongUnlockTest, BrokenSavesGiveNewStates) {
  // A plain key of the record under a song's name holds no state.
  HSave::SaveInt("Coin", 5, HSave::SaveType::eSongState);
  // Written out before the restart, since otherwise the new run would find no such key to stumble
  // over.
  HSave::Save(HSave::SaveType::eSongState);
  RestartWorld();
  Start();
  std::shared_ptr<SongState> coin = SongManager::GetSongState(Song("Coin"));
  ASSERT_NE(coin, nullptr);
  EXPECT_FALSE(coin->has);
  EXPECT_EQ(coin->ulLv, -1);
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "no state for it"));

  // A file that is not JSON at all.
  const std::string path = HSave::SongStatePath();
  // The order matters: the file is overwritten after the old world has gone and before Start reads
  // it. Overwritten earlier, it could be replaced by the old world's own save.
  RestartWorld();
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Start opens the file. The text breaks off inside a value, which makes it invalid JSON.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "{\"SongStateDic\": {\"Free\": tru";
  Start();
  // Owned again because Free needs no unlock, not because anything was recovered from the file.
  EXPECT_TRUE(SongManager::GetSongState(Song("Free"))->has);
  EXPECT_EQ(SongManager::GetSongState(Song("Free"))->ulLv, -1);
  SongManager::AddSong(Song("Coin"), -1);  // the next save replaces the broken file
  RestartWorld();
  Start();
  EXPECT_TRUE(SongManager::GetSongState(Song("Coin"))->has);
}

TEST_F(SongUnlockTest, LastSongGoesToAnalyticsAndTheGameInfoRecord) {
  HGameManager::set_currentLevel(4);
  SongManager::SetLastSong(Song("Coin"));
  EXPECT_EQ(testing_support::TrackedUserProperties()["last_Song_id"], "Coin");
  EXPECT_EQ(testing_support::TrackedUserProperties()["last_Level"], 4);
  // The default is 1, so 4 can come just from the value stored by SetLastSong; the 1 read after
  // the restart is that default again.
  EXPECT_EQ(HSave::LoadInt("LastLevel", 1, HSave::SaveType::eGameInfo), 4);
  // Memory only: the file is written by the record's next save.
  RestartWorld();
  LoadSaves();
  EXPECT_EQ(HSave::LoadInt("LastLevel", 1, HSave::SaveType::eGameInfo), 1);
}

// One setter feeds both the getter and the crash report, so the two cannot name different pages
// after a change.
TEST_F(SongUnlockTest, PageIsStoredWithTheCrashReportKey) {
  SongManager::set_currentPage("Hero");
  EXPECT_EQ(SongManager::currentPage(), "Hero");
  EXPECT_EQ(CrashReportKeys::Keys().at("CurrentPage"), "Hero");
}

TEST_F(SongUnlockTest, CoinSettingAndRowIndex) {
  // Free has no coin setting of its own and gets the common three nodes. Own turns UseCommonCoin
  // off, so its single node of 0.5 is used instead.
  EXPECT_EQ(SongManager::GetCoinSetting(*Song("Free")).cupNode,
            (std::vector<float>{0.3f, 0.6f, 0.9f}));
  EXPECT_EQ(SongManager::GetCoinSetting(*Song("Own")).cupNode, std::vector<float>{0.5f});
  // Positions count from zero in catalogue order: AdOnly is the third row, so 2. An item outside
  // the catalogue gives -1, which callers must not use as an index.
  EXPECT_EQ(SongManager::GetSongItemIndex(Song("AdOnly").get()), 2);
  SongItem stranger;
  EXPECT_EQ(SongManager::GetSongItemIndex(&stranger), -1);
  // The rows are the asset's own.
  ASSERT_NE(SongManager::SongItemGroup(), nullptr);
  EXPECT_EQ(SongManager::SongItemGroup()->songItem[4].get(), Song("Shop").get());
  EXPECT_TRUE(SongManager::SongItemGroup()->songItem[4]->shopItem);
}

}  // namespace
}  // namespace songs_test
