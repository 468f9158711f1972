/*
 * Makes a song's download fail and checks what the cold start and the play entries place instead.
 * The fixture boots the game, then lowers the start index so that two songs serve as fallbacks. A
 * test turns a song into a download from a port that refuses connections and steps frames with the
 * worker threads drained, so the failure arrives on a predictable frame. Results are read from the
 * placed song, the fallback index, the tip bar and the visible views.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "cold_start_fixture.h"
#include "engine/assets/resources.h"
#include "framework/net/worker_threads.h"
#include "progression/songs/song_manager.h"
#include "progression/songs/track_list_setting.h"
#include "support/analytics_probe.h"
#include "ui/dialogs/message_panel_base.h"
#include "ui/overlays/ui_tip_bar_screen.h"

namespace cold_start_test {
namespace {

class FirstSongFallbackTest : public ColdStartTest {
 protected:
  // The boot comes first because it brings up the world in which the asset is loaded. No frame has
  // run yet, so the start-up still sees the changed index.
  void SetUp() override {
    ColdStartTest::SetUp();
    auto* tracks = engine::Resources::Load<TrackListSetting>(TrackListSetting::kResourcePath);
    ASSERT_NE(tracks, nullptr);
    // With a start index of 2, the fallback candidates are positions 0 and 1.
    tracks->StartIndex = 2;
  }
  // The current level's song becomes a download from a port nobody listens on.
  SongManager::SongItemPtr FailLevelSongDownload() {
    // The level's song is looked up once the manager is initialised, and altered before the
    // start-up goes on to fetch it. These are EXPECT checks because ASSERT cannot be used in a
    // function that returns a value; a missing song is returned as null.
    EXPECT_TRUE(RunUntil([] { return HGameManager::Instance()->inited; }, 5));
    SongManager::SongItemPtr song = SongManager::GetSongItemByLevel(HGameManager::currentLevel());
    EXPECT_TRUE(song);
    if (!song) return song;
    song->download = true;
    song->downloadURL = "http://127.0.0.1:1/first.mp3";
    song->fileName = "first_song_fallback";
    return song;
  }
  // Frames that let every download thread finish before the next, so a refused connection
  // reports at the same frame however fast the machine is.
  bool RunSettled(const std::function<bool()>& done, double seconds = 30) {
    // The limit counts virtual time: 3 seconds at 0.05 a frame is 60 frames. The 30 seconds given
    // to WaitIdle are a real-time cap for a single frame.
    for (int frame = 0; frame < static_cast<int>(seconds / kDt); ++frame) {
      if (done()) return true;
      framework::net::WorkerThreads::Shared().WaitIdle(std::chrono::seconds(30));
      Step(1, kDt);
    }
    // Asked once more, since the last step may have met the condition.
    return done();
  }
  bool RunSettledToLobby() {
    return RunSettled([] { return UIHelper::IsShow("UI_GameLobby"); });
  }
  // Gives an empty string when there is no tip bar or no label, so a comparison fails normally
  // instead of dereferencing null.
  static std::string Tip() {
    auto* bar = engine::World::Current().FindObjectOfType<UI_TipBarView>();
    return bar && bar->text ? bar->text->text() : std::string();
  }
};

TEST_F(FirstSongFallbackTest,
       AFailedFirstDownloadPlacesTheCataloguesFirstSongWithoutDownloadingIt) {
  FailLevelSongDownload();
  std::string placed;
  GameCore::OnGameInit() +=
      H_Action<>([&] { placed = GameCore::Instance()->currentAuidoItem()->disName; });
  ASSERT_TRUE(RunSettledToLobby()) << Joined();
  EXPECT_EQ(placed, SongManager::allSongs().at(0));
  // Position 0 was taken, and the stored index already points at the next candidate.
  EXPECT_EQ(boot->lastIndex, 1);
  EXPECT_EQ(Tip(), "Download failed");
}

TEST_F(FirstSongFallbackTest, FailuresTakeTheSongsBelowTheStartIndexInTurn) {
  ASSERT_TRUE(RunUntil([] { return HGameManager::Instance()->inited; }, 5));
  ASSERT_EQ(SongManager::StartIndex(), 2);
  const auto& songs = SongManager::allSongs();
  ASSERT_GE(songs.size(), 2u);
  int index = 0;
  std::vector<std::string> taken;
  // The index is passed by reference and moves on with each take. Starting at 0, the three takes
  // give songs 0, 1 and 0 again, which leaves it at 1.
  for (int i = 0; i < 3; ++i) taken.push_back(HGameManager::TakeFallbackSong(index)->disName);
  EXPECT_EQ(taken, (std::vector<std::string>{songs[0], songs[1], songs[0]}));
  EXPECT_EQ(index, 1);
}

TEST_F(FirstSongFallbackTest, NoSongToPlaceOffersARetryInsteadOfWaitingForEver) {
  auto* tracks = engine::Resources::Load<TrackListSetting>(TrackListSetting::kResourcePath);
  tracks->StartIndex = 1000;  // past the catalogue: no fallback song
  SongManager::SongItemPtr song = FailLevelSongDownload();
  // 999 is below the start index of 1000, so it counts as a candidate position and does not wrap
  // to 0, but the catalogue has no song there.
  boot->lastIndex = 999;
  ASSERT_TRUE(RunSettled([] {
    return Said("boot: no song can be made present; offering a retry");
  })) << Joined();
  // Gives the views time to change over: the loading view closes and the message box opens.
  RunFor(0.5, kDt);
  EXPECT_FALSE(UIHelper::IsShow("UI_Loading"));
  EXPECT_TRUE(UIHelper::IsShow("UI_MessageBox"));
  EXPECT_FALSE(UIHelper::IsShow("UI_GameLobby"));

  // The network is back: the retry reaches the lobby over the level's song.
  song->download = false;
  MessagePanelBase* shown = nullptr;
  // Several panels may exist at once, hidden ones included, so the one on screen is picked by
  // being active and having a yes button.
  for (auto* panel : world->FindObjectsOfType<MessagePanelBase>())
    if (panel->gameObject()->activeInHierarchy() && panel->yesButton) shown = panel;
  ASSERT_NE(shown, nullptr);
  shown->OnYesButtonClick();
  ASSERT_TRUE(RunSettledToLobby()) << Joined();
  // The same object as before the failure: the retry went back to the level's own song, not to a
  // fallback.
  EXPECT_EQ(GameCore::Instance()->currentAuidoItem(), song);
}

// After the lobby: the plain play entry stops at a failed download with the tip and the run it
// had; the entry with fallback places the catalogue's first song instead, without a download.
TEST_F(FirstSongFallbackTest, APlayEntryWhoseDownloadFailsStopsOrFallsBack) {
  ASSERT_TRUE(RunSettledToLobby()) << Joined();
  HGameManager* manager = HGameManager::Instance();
  const SongManager::SongItemPtr before = GameCore::Instance()->currentAuidoItem();
  SongManager::SongItemPtr song = SongManager::GetSongItemByLevel(2);
  // The song has to differ from the placed one, or the checks below could not tell a kept run from
  // a new one.
  ASSERT_TRUE(song && song != before);
  song->download = true;
  song->downloadURL = "http://127.0.0.1:1/entry.mp3";
  song->fileName = "play_entry_fallback";
  std::vector<std::string> placed;
  GameCore::OnGameInit() +=
      H_Action<>([&] { placed.push_back(GameCore::Instance()->currentAuidoItem()->disName); });
  // The condition is never true, so this always runs the full 3 seconds. That leaves room for an
  // unwanted placement to show up.
  auto settled = [this] { RunSettled([] { return false; }, 3); };

  // A null song is reported as an error event and places nothing; the empty list checked further
  // down covers this call too.
  manager->StartPlayGame_Normal(nullptr);
  settled();
  const testing_support::TrackedRecord* error = testing_support::LastTracked("commonerror");
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->properties["ErrorMessage"], "StartPlayGame Error: SongItem is Null");

  manager->StartPlayGame_Normal(song);
  settled();
  EXPECT_EQ(placed, std::vector<std::string>{});
  EXPECT_EQ(GameCore::Instance()->currentAuidoItem(), before);
  EXPECT_EQ(Tip(), "Download failed");
  EXPECT_FALSE(UIHelper::IsShow("UI_Loading2"));
  EXPECT_TRUE(UIHelper::IsShow("UI_GameLobby"));

  manager->StartPlayGameWithNext(song);
  settled();
  const std::string first = SongManager::allSongs().at(0);
  EXPECT_EQ(placed, std::vector<std::string>{first});
  // The log names position 0, the one taken, while the index has already moved on to 1.
  EXPECT_EQ(HGameManager::lastIndex(), 1);
  EXPECT_TRUE(log->Contains(engine::LogType::Info, "下载失败,跳转到Index:0(" + first + ")"));
  EXPECT_FALSE(UIHelper::IsShow("UI_Loading2"));
  EXPECT_TRUE(UIHelper::IsShow("UI_GameLobby"));
}

}  // namespace
}  // namespace cold_start_test
