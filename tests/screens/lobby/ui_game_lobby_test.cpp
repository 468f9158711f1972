/*
 * Brings the app to the lobby through the screen-flow fixture and checks what the lobby shows and
 * what its taps start: the placed run, delayed prompts, the boss popup, the level strip, ad
 * buttons, a failed download and the gift countdown. Several tests change saved data, a setting or
 * a flag first and then reopen the lobby, so that the view takes the new values in. A tap on the
 * road counts only once the lobby has registered for it, so tests that start something by a tap
 * wait for that first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/store_review.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/canvas_group.h"
#include "framework/data/h_save.h"
#include "framework/net/worker_threads.h"
#include "progression/collection/gift_setting.h"
#include "progression/songs/song_manager.h"
#include "run/v11/game_core_v11.h"
#include "run/v11/game_setting_v11.h"
#include "screens/hud/ui_game_score_view.h"
#include "screens/lobby/ui_boss_level_info_view.h"
#include "screens/lobby/ui_game_lobby_buff_widget.h"
#include "screens/lobby/ui_game_lobby_button_group_widget.h"
#include "screens/lobby/ui_game_lobby_level_widget.h"
#include "screens/lobby/ui_game_lobby_view.h"
#include "screens/screen_flow_fixture.h"
#include "support/analytics_probe.h"

namespace screens_test {
namespace {

class LobbyTest : public ScreenFlowTest {
 protected:
  static UI_GameLobbyView* Lobby() { return ViewOf<UI_GameLobbyManager>(); }
  template <class W>
  static W* Widget(const char* name) {
    return Lobby() ? dynamic_cast<W*>(Lobby()->GetWidget(name)) : nullptr;
  }
  static UI_GameLobby_LevelWidget* Levels() {
    return Widget<UI_GameLobby_LevelWidget>("LevelWidget");
  }
  static UI_GameLobby_ButtonGroupWidget* Buttons() {
    return Widget<UI_GameLobby_ButtonGroupWidget>("ButtonGroup");
  }
  // The numbers the strip's markers show ("boss" for a boss marker), "^" after the one with
  // the arrow.
  static std::string Strip() {
    std::string out;
    for (const auto& ref : Levels()->uiItem) {
      UI_GameLobby_LevelItem* item = ref.get();
      if (!out.empty()) out += " ";
      // The icon takes precedence over the number, so a boss level 10 under the arrow reads
      // "boss^", not "10^".
      out += item->bossObj->activeSelf() ? "boss" : item->text->text();
      if (item->arrow->activeSelf()) out += "^";
    }
    return out;
  }
};

TEST_F(LobbyTest, OpensOverThePlacedRunWithItsSongLevelCoinsAndBuffs) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  GameCore* core = GameCore::Instance();
  ASSERT_NE(core->currentAuidoItem(), nullptr);
  EXPECT_EQ(core->playState(), PlayState::eNon);
  EXPECT_EQ(SongManager::currentPage(), "Lobby");

  UI_GameLobby_LevelWidget* levels = Levels();
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->levelText->text(), "Lv. 1");
  EXPECT_EQ(Strip(), "1^ 2 3 4 5");
  EXPECT_EQ(levels->lastSongText->text(), core->currentAuidoItem()->disName);
  EXPECT_EQ(levels->volNameText->text(), core->currentAuidoItem()->Vol);
  EXPECT_EQ(levels->moneyText->text(), HGameManager::GetCoinString());
  // The fill comes from a table by the arrow's place in the strip: entry 0 for the first marker
  // here, entry 2 when a later test puts the current level on the middle one.
  EXPECT_FLOAT_EQ(levels->Progress->fillAmount(), levels->ProgressNum[0]);

  // Level 1 keeps the menu away.
  EXPECT_FALSE(Buttons()->buttonGroup->activeSelf());
  auto* buffs = Widget<UI_GameLobby_BuffWidget>("BuffPanel");
  ASSERT_NE(buffs, nullptr);
  EXPECT_EQ(buffs->scoreValue->text(), "+0%");
  EXPECT_EQ(buffs->coinValue->text(), "+0%");
  EXPECT_EQ(buffs->comboValue->text(), "+0");
}

TEST_F(LobbyTest, ATapStartsThePlacedRunWithTheHudOnlyOnceTheLobbyListens) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  RunFor(0.5, kDt);
  // This tap comes 0.5 s after the lobby is reached, before regedEvent is set, and must be lost:
  // nothing has started 0.3 s later. The checks put the moment of listening between 0.8 s and 1.3
  // s.
  TapRoad();
  RunFor(0.3, kDt);
  EXPECT_EQ(GameCore::Instance()->playState(), PlayState::eNon);
  EXPECT_FALSE(Lobby()->regedEvent);
  EXPECT_TRUE(UIHelper::IsShow("UI_GameLobby"));

  RunFor(0.5, kDt);
  EXPECT_TRUE(Lobby()->regedEvent);
  TapRoad();
  ASSERT_TRUE(RunUntil([] { return GameCore::Instance()->playState() == PlayState::ePlaying; }, 3))
      << Joined();
  EXPECT_FALSE(UIHelper::IsShow("UI_GameLobby"));
  EXPECT_FALSE(Lobby()->regedEvent);
  EXPECT_TRUE(UIHelper::IsShow("UI_GameScore"));
  UI_GameScoreView* hud = ViewOf<UI_GameScoreManager>();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->GetWidget(UI_GameScoreView::kNormalProgress)->isActive);
  EXPECT_FALSE(hud->GetWidget(UI_GameScoreView::kBossProgress)->isActive);
  EXPECT_FALSE(hud->GetWidget(UI_GameScoreView::kPauseWidget)->isActive);
  EXPECT_EQ(SongManager::currentPage(), "GameScore");
}

TEST_F(LobbyTest, PromptsOpenOneSecondAfterTheLobbyInTheirOrderAndTheirFlagsClear) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  GameCore_V11::PromptFlags& flags = GameCore_V11::Prompts();
  // The flags are set in another order than the views are expected to open in, so the order has to
  // come from the lobby itself.
  flags.showHeroAltas_Car = true;
  flags.showMusicShop = true;
  flags.showBossInfo = true;
  flags.activeInAppReview = true;
  requested.clear();
  const size_t reviewCalls = engine::StoreReview::Calls().size();
  ReopenLobby();
  // The flags are already clear before any prompt has opened, so the pending prompts no longer
  // depend on them and a second opening finds none set.
  EXPECT_FALSE(flags.showBossInfo || flags.showMusicShop || flags.showHeroAltas_Car ||
               flags.activeInAppReview);
  Step(1, kDt);
  EXPECT_GT(engine::StoreReview::Calls().size(), reviewCalls);  // the review is asked at once
  // One frame and 0.9 s leave the prompts still to come; the next 0.2 s carry the time past 1 s,
  // and all three are requested in that stretch.
  RunFor(0.9, kDt);
  EXPECT_EQ(requested, std::vector<std::string>{"UI_GameLobby"});
  RunFor(0.2, kDt);
  EXPECT_EQ(requested, (std::vector<std::string>{"UI_GameLobby", "UI_BossLevelInfo", "UI_MusicShop",
                                                 "UI_HeroAltasV2"}));
  RunFor(0.5, kDt);
  EXPECT_TRUE(UIHelper::IsShow("UI_BossLevelInfo"));
  // Opening the lobby again asks for nothing more.
  requested.clear();
  ReopenLobby();
  RunFor(1.5, kDt);
  EXPECT_EQ(requested, std::vector<std::string>{"UI_GameLobby"});
}

TEST_F(LobbyTest, TheBossPopupFadesTheLobbyAndItsCloseReleasesItAndBringsTheLobbyBack) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  UIHelper::ShowView("UI_BossLevelInfo", 0);
  ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_BossLevelInfo"); }, 2));
  RunFor(0.2, kDt);
  EXPECT_FLOAT_EQ(Lobby()->GetCanvasGroup()->alpha(), 0);
  UI_BossLevelInfoView* popup = ViewOf<UI_BossLevelInfoManager>();
  ASSERT_NE(popup, nullptr);
  // Closing releases the view, so popup must not be used after this tap; ViewOf is asked again
  // instead.
  Tap(popup->CloseButton.get());
  RunFor(0.2, kDt);
  EXPECT_FALSE(UIHelper::IsShow("UI_BossLevelInfo"));
  EXPECT_EQ(ViewOf<UI_BossLevelInfoManager>(), nullptr);  // released: built anew next time
  EXPECT_FLOAT_EQ(Lobby()->GetCanvasGroup()->alpha(), 1);
  EXPECT_TRUE(UIHelper::IsShow("UI_GameLobby"));
}

TEST_F(LobbyTest, TheBossPopupLightsAndMarksEachBossByTheBossLevelsCounted) {
  struct Case {
    int count;
    const char* bosses;  // per boss: L lit or d dark, then W wanted or B beaten (or - neither)
  };
  // Boss n lights up at count 2n - 1 and is beaten at 2n: boss 2 turns to L at 3 and to B at 4. A
  // boss not yet beaten, lit or dark, carries the wanted mark.
  const Case cases[] = {{0, "dW dW dW"}, {1, "LW dW dW"}, {2, "LB dW dW"}, {3, "LB LW dW"},
                        {4, "LB LB dW"}, {5, "LB LB LW"}, {6, "LB LB LB"}};
  ASSERT_TRUE(RunToLobby()) << Joined();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    HSave::SaveInt("BossLevelCount", c.count, HSave::SaveType::eGameInfo);
    UIHelper::ShowView("UI_BossLevelInfo", 0);
    ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_BossLevelInfo"); }, 2));
    UI_BossLevelInfoView* popup = ViewOf<UI_BossLevelInfoManager>();
    const struct {
      engine::Image* portrait;
      engine::GameObject* wanted;
      engine::GameObject* beaten;
    } bosses[] = {
        {popup->Boss1Image.get(), popup->Boss1WantedObject.get(), popup->Boss1CheckObject.get()},
        {popup->Boss2Image.get(), popup->Boss2WantedObject.get(), popup->Boss2CheckObject.get()},
        {popup->Boss3Image.get(), popup->Boss3WantedObject.get(), popup->Boss3CheckObject.get()}};
    std::string shown;
    for (const auto& boss : bosses) {
      if (!shown.empty()) shown += " ";
      shown += boss.portrait->color() == engine::Color::white() ? "L" : "d";
      // "?" stands for both marks at once and "-" for neither. No case expects either, so such a
      // state fails the comparison.
      shown += boss.wanted->activeSelf() ? (boss.beaten->activeSelf() ? "?" : "W")
                                         : (boss.beaten->activeSelf() ? "B" : "-");
    }
    EXPECT_EQ(shown, c.bosses);
    UIHelper::HideView("UI_BossLevelInfo", true);
    RunFor(0.1, kDt);
  }
}

TEST(LobbyLevelStripTest, TheFiveMarkersFollowTheLevelAndStopAtTheTop) {
  struct Case {
    int level, maxLevel, first;
  };
  // The window starts two levels before the current one, held between 1 and maxLevel - 4: level 10
  // gives 8, while 49 of 50 would give 47 and is held at 46. With only 3 levels the upper limit
  // would be -1, and the lower limit of 1 wins.
  const Case cases[] = {{1, 50, 1},   {3, 50, 1},   {4, 50, 2},   {10, 50, 8}, {47, 50, 45},
                        {48, 50, 46}, {49, 50, 46}, {50, 50, 46}, {2, 3, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(UI_GameLobby_LevelWidget::FirstShownLevel(c.level, c.maxLevel), c.first)
        << c.level << " of " << c.maxLevel;
}

TEST_F(LobbyTest, TheStripMarksTheCurrentLevelAndShowsBossLevelsByTheirIcon) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  const std::vector<int>& bosses = GameSetting_V11::Instance()->bossLevel;
  ASSERT_FALSE(bosses.empty());
  const int boss = bosses.front();  // a boss level in the middle of the catalogue
  HGameManager::set_currentLevel(boss);
  ReopenLobby();
  RunFor(0.1, kDt);
  std::string expected;
  // The boss level sits on the third marker only if at least two levels lie on either side of it;
  // nearer an end of the catalogue the strip stops moving and this range would not match.
  for (int level = boss - 2; level <= boss + 2; ++level) {
    if (!expected.empty()) expected += " ";
    const bool isBoss = std::find(bosses.begin(), bosses.end(), level) != bosses.end();
    expected += isBoss ? "boss" : std::to_string(level);
    if (level == boss) expected += "^";
  }
  EXPECT_EQ(Strip(), expected);
  EXPECT_EQ(Levels()->levelText->text(), "Lv. " + std::to_string(boss));
  EXPECT_FLOAT_EQ(Levels()->Progress->fillAmount(), Levels()->ProgressNum[2]);
  // Past level 1 the menu shows.
  EXPECT_TRUE(Buttons()->buttonGroup->activeSelf());
}

TEST_F(LobbyTest, ThreeQuickTapsOnTheHiddenSpotOpenTheTestPanel) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  WaitForLobbyToListen();
  engine::Button* spot = Levels()->testPanelButton.get();
  ASSERT_NE(spot, nullptr);
  auto tapAfter = [&](double seconds) {
    RunFor(seconds, kDt);
    Tap(spot);
  };
  // Taps at 0, 0.3 and 0.6 s make three quick ones and open the panel; the one at 0.9 s opens it
  // again. The tap at 1.6 s follows a gap of 0.7 s and counts as the first of a new series, so the
  // panel returns only with the tap at 2.2 s. The longest gap allowed thus lies between 0.3 s and
  // 0.7 s.
  tapAfter(0);
  tapAfter(0.3);
  EXPECT_EQ(Requests("UI_TestPanel"), 0);
  tapAfter(0.3);
  EXPECT_EQ(Requests("UI_TestPanel"), 1);
  tapAfter(0.3);  // each further quick tap opens it again
  EXPECT_EQ(Requests("UI_TestPanel"), 2);
  tapAfter(0.7);  // a pause starts the count again
  tapAfter(0.3);
  EXPECT_EQ(Requests("UI_TestPanel"), 2);
  tapAfter(0.3);
  EXPECT_EQ(Requests("UI_TestPanel"), 3);
}

TEST_F(LobbyTest, TheAdButtonsShowOnlyWhileAdsAreOnAndTheCarOnlyWhileNoneIsChosen) {
  struct Case {
    bool closeAds;
    int defaultCar;
    bool songShown, carShown;
  };
  const Case cases[] = {{true, -1, false, false}, {false, -1, true, true}, {false, 0, true, false}};
  ASSERT_TRUE(RunToLobby()) << Joined();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.closeAds << " " << c.defaultCar);
    GameSetting::Instance()->_closeAds = c.closeAds;
    HSave::SaveInt("DefaultCar", c.defaultCar, HSave::SaveType::eGameInfo);
    // Switched on by hand, so that in the first case the lobby has to hide it. The car button is
    // not reset and has to change from hidden to shown and back to hidden over the three cases.
    Buttons()->unlockSongButton->gameObject()->SetActive(true);
    ReopenLobby();
    RunFor(0.1, kDt);
    EXPECT_EQ(Buttons()->unlockSongButton->gameObject()->activeSelf(), c.songShown);
    EXPECT_EQ(Buttons()->unlockCarButton->gameObject()->activeSelf(), c.carShown);
  }
}

TEST_F(LobbyTest, ATapWithNoPlacedSongReportsItAndStartsTheCurrentLevelsSong) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  WaitForLobbyToListen();
  // Removed only after the lobby listens, so the tap itself meets the missing song. It falls back
  // to the song of level 1, the current level, and tracks the error on the way.
  GameCore::Instance()->set_currentAuidoItem(nullptr);
  TapRoad();
  ASSERT_TRUE(RunUntil([] { return GameCore::Instance()->playState() == PlayState::ePlaying; }, 3))
      << Joined();
  EXPECT_EQ(GameCore::Instance()->currentAuidoItem(), SongManager::GetSongItemByLevel(1));
  const testing_support::TrackedRecord* error = testing_support::LastTracked("gamestart_error");
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->properties["ErrorMessage"], "SongItemNull");
  EXPECT_EQ(error->properties["Level"], "1");
  EXPECT_TRUE(UIHelper::IsShow("UI_GameScore"));
}

TEST_F(LobbyTest, TheCarAdChoosesACarForThePlacedSongAndPlacesItsRunAgain) {
  Ads(true);
  ASSERT_TRUE(RunToLobby()) << Joined();
  HGameManager::set_currentLevel(2);  // the menu shows from level 2 on
  ReopenLobby();
  WaitForLobbyToListen();
  ASSERT_TRUE(Buttons()->unlockCarButton->gameObject()->activeInHierarchy());
  // Copied as text, since the run is placed anew before the comparison below; the same name also
  // forms the key under which the song's car is saved.
  const std::string song = GameCore::Instance()->currentAuidoItem()->disName;
  Tap(Buttons()->unlockCarButton.get());
  EXPECT_EQ(RewardedShows(), 1);
  // The default of -1 stands for no saved car, so the wait ends only once car 0 has been stored
  // for this song.
  ASSERT_TRUE(RunUntil(
      [&] { return HSave::LoadInt("DC_" + song, -1, HSave::SaveType::eSongState) == 0; }, 5))
      << Joined();
  ASSERT_TRUE(BackInTheLobby()) << Joined();
  EXPECT_EQ(GameCore::Instance()->currentAuidoItem()->disName, song);
  EXPECT_FALSE(Buttons()->unlockCarButton->gameObject()->activeSelf());  // a car is chosen now
  EXPECT_EQ(GameCore::Instance()->playState(), PlayState::eNon);
}

TEST_F(LobbyTest, ASongWithoutItsAudioDownloadsBehindTheWaitPanelAndAFailureKeepsTheLobby) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  WaitForLobbyToListen();
  SongManager::SongItemPtr song = GameCore::Instance()->currentAuidoItem();
  song->download = true;  // from a port nobody listens on
  song->downloadURL = "http://127.0.0.1:1/lobby.mp3";
  song->fileName = "lobby_download";
  ASSERT_FALSE(SongManager::HasClip(song));
  // Frames that let the download thread finish first, so the refusal lands in a fixed frame.
  auto settle = [&](double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / kDt); ++frame) {
      framework::net::WorkerThreads::Shared().WaitIdle(std::chrono::seconds(30));
      Step(1, kDt);
    }
  };
  int waits = 0;
  H_UIFramework::UIManager::ShowWaitCallBack() +=
      H_Action<std::string>([&](std::string) { ++waits; });
  // The second attempt shows that a failed download leaves the lobby able to take another tap.
  // Counts equal to attempt mean exactly one wait panel and one message for each tap.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    TapRoad();
    settle(1);
    EXPECT_EQ(waits, attempt);
    EXPECT_FALSE(UIHelper::IsShow("UI_Wait"));
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "Download failed"), attempt);
    EXPECT_TRUE(UIHelper::IsShow("UI_GameLobby"));
    EXPECT_EQ(GameCore::Instance()->playState(), PlayState::eNon);
    EXPECT_FALSE(UIHelper::IsShow("UI_GameScore"));
  }
}

TEST_F(LobbyTest, TheGiftCountdownShowsTheTimeLeftThenClaimAndThenStopsChanging) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  UI_GameLobby_ButtonGroupWidget* buttons = Buttons();
  GiftItem gift;
  gift.targetTime = GiftSetting::GetTimeStamp(engine::WallClock::Now()) + 65;
  buttons->gift = gift;
  buttons->UpdateTime(true);
  EXPECT_EQ(buttons->giftTime->text(), GiftSetting::GetTimeFormat(65));
  EXPECT_TRUE(buttons->giftIconUnActive->activeSelf());
  EXPECT_FALSE(buttons->giftIconActive->activeSelf());
  // Stepped frames move the wall clock as well: 30 s in frames of 0.5 s bring the 65 s down to 35
  // s.
  RunFor(30, 0.5);
  buttons->UpdateTime(false);
  EXPECT_EQ(buttons->giftTime->text(), GiftSetting::GetTimeFormat(35));
  // After this 70 s have passed, 5 s beyond the target time, so the text is the claim word instead
  // of a time.
  RunFor(40, 0.5);
  buttons->UpdateTime(false);
  EXPECT_EQ(buttons->giftTime->text(), "Claim");
  EXPECT_TRUE(buttons->giftIconActive->activeSelf());
  EXPECT_FALSE(buttons->giftIconUnActive->activeSelf());
  RunFor(5, 0.5);
  buttons->UpdateTime(false);
  EXPECT_EQ(buttons->giftTime->text(), "Claim");
}

}  // namespace
}  // namespace screens_test
