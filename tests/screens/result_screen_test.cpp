#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "framework/net/worker_threads.h"
#include "screens/result/ui_game_finish_luck_draw_widget.h"
#include "screens/result/ui_game_finish_screen.h"
#include "screens_fixture.h"
#include "support/analytics_probe.h"

namespace screens_test {
namespace {

using LuckDraw = UI_GameFinish_LuckDrawWidget;

class ResultScreenTest : public ScreensTest {
 protected:
  static UI_GameFinishView* Result() { return UI_GameFinishManager::Instance()->View(); }
  static LuckDraw* Draw() { return dynamic_cast<LuckDraw*>(Result()->GetWidget("LuckDraw")); }
  bool NextShows() {
    return RunUntil([] { return Result()->Next->gameObject()->activeInHierarchy(); }, 3);
  }
  void DrawPaysItsZone(bool ads);
};

TEST_F(ResultScreenTest, AFinishShowsThePayoutAndLightsTheWonCupsOneAfterAnother) {
  Ads(false);
  FinishRun(37);
  UI_GameFinishView* result = Result();
  EXPECT_EQ(result->coinNumber->text(), "37");
  EXPECT_EQ(result->coinCount->text(), HGameManager::GetCoinString());
  EXPECT_FALSE(result->Next->gameObject()->activeInHierarchy());
  const int won = Scoreboard::GetCupCount(Core()->currentAuidoItem());
  ASSERT_EQ(won, 3) << "the song ran to its end";
  std::vector<std::vector<int>> groups(3);
  HPlayTween* cups[] = {result->cup1.get(), result->cup2.get(), result->cup3.get()};
  for (int i = 0; i < 3; ++i)
    cups[i]->onPlayForward.AddListener([&groups, i](int group) { groups[i].push_back(group); });
  int finished = 0;
  result->onCupAnimFinish.AddListener([&finished] { ++finished; });
  auto& audio = world->System<engine::AudioSystem>();
  audio.ClearJournal();
  auto oneShots = [&audio] {
    std::vector<std::string> clips;
    for (const engine::AudioJournalEntry& e : audio.journal())
      if (e.action == engine::AudioAction::PlayOneShot) clips.push_back(e.clip);
    return clips;
  };

  RunFor(0.5 + result->animInterval * 0.5, kDt);  // the first cup only
  EXPECT_EQ(groups, (std::vector<std::vector<int>>{{1}, {}, {}}));
  EXPECT_EQ(oneShots(), std::vector<std::string>{"CupWon"});
  RunFor(result->animInterval * 3, kDt);
  EXPECT_EQ(groups, (std::vector<std::vector<int>>{{1}, {1}, {1}}));
  EXPECT_EQ(finished, 1);
  // Each won cup rings; the third is followed by the effect of a whole unbroken run.
  EXPECT_EQ(oneShots(), (std::vector<std::string>{"CupWon", "CupWon", "CupWon", "CupsComplete"}));
  EXPECT_TRUE(NextShows());
}

// Next pays the run's coins once per result, however often it is pressed while the next song is
// made ready, and the lobby reopens over the current level's song.
TEST_F(ResultScreenTest, NextPaysOnceAndTheLobbyReopensOverTheNextSong) {
  Ads(false);
  FinishRun(37);
  const int before = Coins();
  const int level = HGameManager::currentLevel();
  ASSERT_TRUE(NextShows());
  Tap(Result()->Next.get());
  UIHelper::SendMVCMsg("UI_GameFinish_CallNext");
  Tap(Result()->Next.get());
  EXPECT_EQ(Coins(), before + 37);
  ASSERT_TRUE(BackInTheLobby()) << Joined();
  EXPECT_FALSE(UIHelper::IsShow("UI_GameFinish"));
  EXPECT_EQ(Coins(), before + 37);
  EXPECT_EQ(HSave::LoadInt("GameCoin", 0, HSave::SaveType::eGameInfo), before + 37);
  EXPECT_EQ(Core()->currentAuidoItem(), SongManager::GetSongItemByLevel(level));
  EXPECT_EQ(Core()->playState(), PlayState::eNon);
}

TEST_F(ResultScreenTest, TheLuckDrawOffersEachZonesMultipleOfThePayout) {
  Ads(false);
  FinishRun(37);
  LuckDraw* draw = Draw();
  ASSERT_NE(draw, nullptr);
  EXPECT_TRUE(draw->isActive);
  EXPECT_EQ(draw->stringArray, (std::array<std::string, 5>{"74", "111", "185", "111", "74"}));
}

// The pointer starts at its path's end and swings back and forth; the value 1 is zone 0.
TEST(LuckDrawPointerTest, TheSwingTimeLightsTheZoneUnderThePointer) {
  struct Case {
    float swingTime;
    int zone;
  };
  const Case cases[] = {{0, 0},    {0.1f, 4}, {0.15f, 4}, {0.5f, 2}, {0.7f, 1}, {0.95f, 0},
                        {1.0f, 0}, {1.3f, 1}, {1.5f, 2},  {1.9f, 4}, {2.0f, 0}, {2.25f, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(LuckDraw::ZoneOf(LuckDraw::PointerValue(c.swingTime)), c.zone) << c.swingTime;
}

// The draw slows the pointer to a stop, pays the zone's prize (not the payout besides) and goes
// on to the current level's song.
void ResultScreenTest::DrawPaysItsZone(bool ads) {
  Ads(ads);
  FinishRun(37);
  // Drawn at once: the interstitial shown as the screen opened is still on its way.
  const int before = Coins();
  const int shows = RewardedShows();
  testing_support::ClearTracked();
  LuckDraw* draw = Draw();
  Tap(draw->adButton.get());
  ASSERT_TRUE(RunUntil([draw] { return draw->drawing(); }, 5)) << Joined();
  EXPECT_EQ(RewardedShows() - shows, ads ? 1 : 0);
  EXPECT_EQ(testing_support::LastTracked("advLockdraw") != nullptr, ads);
  ASSERT_TRUE(RunUntil([draw] { return draw->tempNum == 0; }, 2));
  const int zone = draw->CurrentZone();
  const int prize = 37 * draw->numArray[zone];
  ASSERT_TRUE(BackInTheLobby()) << Joined();
  EXPECT_EQ(Coins(), before + prize) << "zone " << zone;
  EXPECT_FALSE(draw->isActive);
  EXPECT_FALSE(draw->Mask->activeSelf());
  EXPECT_EQ(Core()->currentAuidoItem(), UI_GameFinishView::GetNext());
}
TEST_F(ResultScreenTest, TheLuckDrawPaysItsZoneAtOnceWhileAdsAreOff) { DrawPaysItsZone(false); }
TEST_F(ResultScreenTest, TheLuckDrawPaysItsZoneAfterTheRewardedAd) { DrawPaysItsZone(true); }

TEST_F(ResultScreenTest, AfterNextPaidTheLuckDrawHasNothingLeftToMultiply) {
  Ads(false);
  FinishRun(37);
  const int before = Coins();
  ASSERT_TRUE(NextShows());
  Tap(Result()->Next.get());
  Tap(Draw()->adButton.get());
  EXPECT_FALSE(Draw()->drawing());
  ASSERT_TRUE(BackInTheLobby()) << Joined();
  EXPECT_EQ(Coins(), before + 37);
}

// A failed download of the next song takes the catalogue's fallback song, and says so as an
// error.
TEST_F(ResultScreenTest, AFailedDownloadOfTheNextSongLogsTheFallbackAsAnError) {
  Ads(false);
  FinishRun(37);
  ASSERT_TRUE(NextShows());
  UI_GameFinishView* result = Result();
  SongManager::SongItemPtr next = UI_GameFinishView::GetNext();
  next->download = true;  // from a port nobody listens on
  next->downloadURL = "http://127.0.0.1:1/next.mp3";
  next->fileName = "result_next_download";
  ASSERT_FALSE(SongManager::HasClip(next));
  const int index = result->lastIndex;
  const std::string fallback = SongManager::allSongs().at(index);
  const std::string line = "下载失败,跳转到Index:" + std::to_string(index) + "(" + fallback + ")";
  Tap(result->Next.get());
  // Frames that let the download thread finish first, so the refusal lands in a fixed frame.
  for (int frame = 0; frame < 40 && !log->Contains(line); ++frame) {
    framework::net::WorkerThreads::Shared().WaitIdle(std::chrono::seconds(30));
    Step(1, kDt);
  }
  EXPECT_TRUE(log->Contains(engine::LogType::Error, line)) << Joined();
  EXPECT_FALSE(log->Contains(engine::LogType::Info, line));
  EXPECT_EQ(result->lastIndex, index + 1);
}

}  // namespace
}  // namespace screens_test
