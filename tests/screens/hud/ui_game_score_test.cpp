/*
 * Plays runs through the screen-flow fixture and checks that the HUD follows the game state: score
 * and accuracy label, song cups, fever bar, pause panel and boss display. A test starts a run with
 * a tap, changes or waits for some game state, steps frames and compares a widget with the value
 * it mirrors. Widgets are looked up in the live view, so the lookups give null until the HUD
 * exists. BossHudTest adds level 1 to the boss levels in its set-up, before the tap that starts
 * the run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "framework/bus/gate.h"
#include "framework/tasks/game_tools.h"
#include "progression/scoring/scoreboard.h"
#include "progression/songs/song_manager.h"
#include "run/player/move_player.h"
#include "run/v11/game_setting_v11.h"
#include "screens/hud/ui_game_score_boss_animator.h"
#include "screens/hud/ui_game_score_boss_attack_effect.h"
#include "screens/hud/ui_game_score_boss_progress_widget.h"
#include "screens/hud/ui_game_score_pause_widget.h"
#include "screens/hud/ui_game_score_progress_widget.h"
#include "screens/hud/ui_game_score_score_anim_widget.h"
#include "screens/hud/ui_game_score_view.h"
#include "screens/screen_flow_fixture.h"
#include "support/bus_recorder.h"

namespace screens_test {
namespace {

class HudTest : public ScreenFlowTest {
 protected:
  static UI_GameScoreView* Hud() { return ViewOf<UI_GameScoreManager>(); }
  template <class W>
  static W* Widget() {
    if (!Hud()) return nullptr;
    for (W* w : Hud()->gameObject()->GetComponentsInChildren<W>(true)) return w;
    return nullptr;
  }
  static UI_GameScore_ScoreAnimWidget* Score() { return Widget<UI_GameScore_ScoreAnimWidget>(); }
  static UI_GameScore_ProgressWidget* Cups() { return Widget<UI_GameScore_ProgressWidget>(); }
  static bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeInHierarchy();
  }
  // The accuracy label shown: 1, 2 or 3, 0 for none, -1 for more than one.
  static int ShownAccuracy() {
    int shown = 0;
    // The first active object sets its entry's index and a second one turns the result into -1,
    // which then stays: with entries 2 and 3 both active, shown goes 0, 2, -1.
    for (const auto& entry : Score()->stateSwitch->gamoObjects)
      for (const auto& go : entry.gameObjects)
        if (go && go->activeSelf()) shown = shown ? -1 : entry.index;
    return shown;
  }
  // A cup counts as lit only when its sprite index is 1 and its "Lit" child is active, so a cup
  // with just one of the two changed is not counted. Each cup needs a child of that name, because
  // the result of Find is used directly.
  static int LitCups() {
    int lit = 0;
    for (ImageSpriteSwitch* cup :
         {Cups()->star01.get(), Cups()->star02.get(), Cups()->star03.get()})
      lit += cup->index == 1 && cup->transform()->Find("Lit")->gameObject()->activeSelf();
    return lit;
  }
};

// The player steered by the auto-player, so that the run's points are hit and scored.
TEST_F(HudTest, ScoreAndAccuracyFollowEveryScoredPointOfARun) {
  for (auto* pin : world->FindObjectsOfType<testing_support::Probe>())
    engine::Object::Destroy(pin->gameObject());
  GameSetting::Instance()->AutoMove = true;
  std::vector<std::string> statuses;
  auto recorder = std::make_shared<testing_support::BusRecorder>(
      0x5C0B, std::vector<std::string>{"ScoreStatus1", "ScoreStatus2", "ScoreStatus3"},
      [&](std::string line) { statuses.push_back(std::move(line)); });
  MVC::Entrance::Gate::Instance().RegisterMediator(recorder);
  StartRunByTap();
  ASSERT_NE(Score(), nullptr);
  EXPECT_EQ(Score()->scoreText->text(), "0");
  EXPECT_EQ(ShownAccuracy(), 0);
  size_t seen = 0;
  for (int frame = 0; frame < 500 && GameCore::Instance()->playState() == PlayState::ePlaying;
       ++frame) {
    Step(1, kDt);
    ASSERT_EQ(Score()->scoreText->text(), std::to_string(static_cast<int>(Scoreboard::score())))
        << "frame " << frame;
    // Without a new status message there is no new expectation for the label, so the frame is
    // skipped. When several arrive in one frame, only the last decides what is compared.
    if (statuses.size() == seen) continue;
    seen = statuses.size();
    // The digit ending the message is the label's index: "ScoreStatus2" gives '2' - '0' = 2.
    const int expected = statuses.back().back() - '0';
    ASSERT_EQ(ShownAccuracy(), expected) << statuses.back();
  }
  EXPECT_GT(Scoreboard::score(), 0);
  EXPECT_GE(statuses.size(), 5u);
  MVC::Entrance::Gate::Instance().RemoveMediator(recorder->MediatorId());
}

TEST_F(HudTest, CupsSitAtTheSongsNodesAndLightAsTheSongPassesThemSeveralInOneFrameToo) {
  StartRunByTap();
  GameCore* core = GameCore::Instance();
  const CommonSongCoinSetting& coins = SongManager::GetCoinSetting(*core->currentAuidoItem());
  ASSERT_GE(coins.cupNode.size(), 3u);
  core->endTime = 20;  // the nodes come within the first 20 s of song time
  Step(1, kDt);
  UI_GameScore_ProgressWidget* cups = Cups();
  ASSERT_TRUE(cups->isActive);
  const float width = cups->progressBg->rect().width;
  engine::RectTransform* markers[] = {cups->cup1Rect.get(), cups->cup2Rect.get(),
                                      cups->cup3Rect.get()};
  std::vector<float> at;
  for (size_t i = 0; i < 3; ++i) {
    // Node and softMax give both the marker's place and its moment: with node 0.5 and softMax 0.8,
    // a bar 400 wide has the marker at x 160, and a 20 s song reaches it at 8 s.
    EXPECT_NEAR(markers[i]->anchoredPosition().x, width * coins.cupNode[i] * coins.softMax, 1e-3);
    at.push_back(core->endTime * coins.softMax * coins.cupNode[i]);
  }
  EXPECT_EQ(LitCups(), 0);
  // Up to just before the first node, then a step of song time past the first two at once.
  ASSERT_TRUE(RunUntil([&] { return core->GetTrackTime() > at[0] - 0.2f; }, 30));
  EXPECT_EQ(LitCups(), 0);
  // With nodes at 4 s and 8 s and the song at 3.85 s, this single frame lasts 8 - 3.85 + 0.2 =
  // 4.35 s and ends at 8.2 s, so both cups have to be caught up together.
  Step(1, at[1] - core->GetTrackTime() + 0.2);
  Step(1, kDt);
  EXPECT_EQ(LitCups(), 2);
  EXPECT_EQ(cups->lastStar, 2);
  ASSERT_TRUE(RunUntil([&] { return core->GetTrackTime() > at[2] - 0.2f; }, 30));
  EXPECT_EQ(LitCups(), 2);
  ASSERT_TRUE(RunUntil([&] { return LitCups() == 3; }, 1));
  EXPECT_GT(core->GetTrackTime(), at[2]);
  EXPECT_NEAR(cups->progress->fillAmount(), core->GetTrackTime() / core->endTime, 0.01);
}

TEST_F(HudTest, TheFeverBarRunsDownAndWarnsOnceThenTheCoinBarReturns) {
  StartRunByTap();
  GameSetting_V11::Instance()->hotTime = 8;
  MovePlayer* player = MovePlayer::Instance();
  UI_GameScore_ScoreAnimWidget* score = Score();
  // Equal to hotTime, so the countdown starts with a full bar.
  player->InvincibleTime = 8;
  UIHelper::SendMVCMsg("OnHotState");
  EXPECT_FALSE(Shown(score->CoinProgressObj));
  EXPECT_TRUE(Shown(score->HotProgressObj));
  EXPECT_FALSE(score->stateSwitch->gameObject()->activeSelf());
  ASSERT_TRUE(score->feverAnimator->gameObject()->activeSelf());
  Step(1, kDt);
  EXPECT_TRUE(score->feverAnimator->GetCurrentAnimatorStateInfo(0).IsName("fever_0"));

  const float height = score->hotProgressBGRect->rect().height;
  int warnings = 0;
  bool warned = false;
  float warnedAt = 0;
  // The rules count the fever down; here the test does, 0.25 s a frame.
  while (player->InvincibleTime > 0.5f) {
    // Steps of 0.25 are exact in binary floating point, so the time lands on 3 itself with no
    // rounding drift.
    player->InvincibleTime -= 0.25f;
    Step(1, kDt);
    const float f = player->InvincibleTime / 8;
    ASSERT_NEAR(score->hotProgress->fillAmount(), f, 1e-5);
    // The point moves with the fill: with 3 s left f is 3 / 8 = 0.375, which on a bar 200 high is
    // y = 75.
    ASSERT_NEAR(score->hotProgressPoint->anchoredPosition().y, f * height, 1e-3);
    Step(1, 0.0);  // the animator takes the new state in its next update
    const bool now = score->feverAnimator->GetCurrentAnimatorStateInfo(0).IsName("fever_2");
    // Counts entries into the warning state, not frames spent in it: fever_2 lasting over many
    // frames adds one, and leaving and entering it again would add a second.
    if (now && !warned) {
      ++warnings;
      warnedAt = player->InvincibleTime;
    }
    warned = now;
  }
  EXPECT_EQ(warnings, 1);
  EXPECT_FLOAT_EQ(warnedAt, 3);

  UIHelper::SendMVCMsg("OnHotStateEnd");
  EXPECT_TRUE(Shown(score->CoinProgressObj));
  EXPECT_FALSE(Shown(score->HotProgressObj));
  EXPECT_TRUE(score->stateSwitch->gameObject()->activeSelf());
  // These two waits bracket the hiding of the fever animator, which comes between 0.2 s and 0.4 s
  // after the end message.
  RunFor(0.2, kDt);
  EXPECT_TRUE(score->feverAnimator->gameObject()->activeSelf());
  RunFor(0.2, kDt);
  EXPECT_FALSE(score->feverAnimator->gameObject()->activeSelf());
}

TEST_F(HudTest, ThePauseButtonPausesTheRunUnderThePanelAndContinueResumesIt) {
  StartRunByTap();
  RunFor(1, kDt);
  GameCore* core = GameCore::Instance();
  UI_GameScore_PauseWidget* pause = Widget<UI_GameScore_PauseWidget>();
  ASSERT_NE(pause, nullptr);
  // Continue does nothing while the run plays.
  pause->OnContinueButtonClick();
  EXPECT_EQ(core->playState(), PlayState::ePlaying);

  engine::Transform* button = Hud()->transform()->Find("PauseButton");
  ASSERT_NE(button, nullptr);
  Tap(button->gameObject()->GetComponent<engine::Button>());
  RunFor(0.2, kDt);
  ASSERT_EQ(core->playState(), PlayState::ePause) << Joined();
  EXPECT_TRUE(pause->isActive);
  EXPECT_FLOAT_EQ(pause->canvasGroup->alpha(), 1);
  EXPECT_EQ(pause->fileName->text().rfind("Clip:", 0), 0u) << pause->fileName->text();
  EXPECT_NE(pause->fileName->text().find("  Point:" + core->pointTextName + "  Language:"),
            std::string::npos)
      << pause->fileName->text();
  const float pausedAt = core->GetTrackTime();
  RunFor(1, kDt);
  EXPECT_FLOAT_EQ(core->GetTrackTime(), pausedAt);

  Tap(pause->continueButton.get());
  RunFor(0.5, kDt);
  EXPECT_EQ(core->playState(), PlayState::ePlaying);
  EXPECT_FALSE(pause->isActive);
  EXPECT_FLOAT_EQ(pause->canvasGroup->alpha(), 0);
  EXPECT_GT(core->GetTrackTime(), pausedAt + 0.3f);
}

class BossHudTest : public HudTest {
 protected:
  // The level is appended after the base set-up, so it is the last entry of bossLevel; the test
  // that returns to a plain level relies on that when it pops the back.
  void SetUp() override {
    HudTest::SetUp();
    // The first level counts as a boss level while its song is placed.
    GameSetting_V11::Instance()->bossLevel.push_back(1);
  }
  static UI_GameScore_BossProgressWidget* Boss() {
    return Widget<UI_GameScore_BossProgressWidget>();
  }
  // Looks at layer 0 of the pointer's animator. "null" is the name of one of its states, not a
  // missing one.
  static bool Pointer(const char* state) {
    return Boss()->pointerAnim->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
};

TEST_F(BossHudTest, ABossLevelShowsTheBossHealthAndMovesTheScoreAside) {
  StartRunByTap();
  ASSERT_TRUE(SongManager::InBossLevel(1));
  EXPECT_TRUE(Boss()->isActive);
  EXPECT_FALSE(Cups()->isActive);
  engine::RectTransform* block = Score()->animRect.get();
  EXPECT_EQ(block->anchoredPosition(), engine::Vector2(-313, -321));
  EXPECT_FLOAT_EQ(block->localScale().x, 0.58f);
  GameCore* core = GameCore::Instance();
  ASSERT_TRUE(RunUntil([&] { return core->GetTrackTime() > 1; }, 10));
  EXPECT_NEAR(Boss()->Progress->fillAmount(), 1 - core->GetTrackTime() / core->endTime, 1e-3);

  // The next run on a plain level puts the score block back.
  GameSetting_V11::Instance()->bossLevel.pop_back();
  UIHelper::HideView("UI_GameScore");
  UIHelper::ShowView("UI_GameScore", 0);
  EXPECT_EQ(block->anchoredPosition(), engine::Vector2(0, 0));
  EXPECT_FLOAT_EQ(block->localScale().x, 1);
  EXPECT_TRUE(Cups()->isActive);
  EXPECT_FALSE(Boss()->isActive);
}

// Leaving out the pause, the later checks fall at about 1 s, 2.7 s, 3.2 s, 4.2 s, 5.2 s and 6.3 s
// after the message: Start holds for 3 s, Lock has given way to Locked by 4.2 s, the strike object
// appears between 4.2 s and 5.2 s, and the pointer is in "null" by 6.3 s.
TEST_F(BossHudTest, TheLockOnAimsLocksAndStrikesAndStandsStillWhilePaused) {
  StartRunByTap();
  UI_GameScore_BossAttackEffect* strike = UI_GameScore_BossAttackEffect::Instance();
  ASSERT_NE(strike, nullptr);
  EXPECT_FALSE(strike->gameObject()->activeSelf());
  UIHelper::SendMVCMsg("BossAttack");
  Step(1, kDt);
  EXPECT_TRUE(Pointer("Start"));
  RunFor(1, kDt);
  HGameManager::Instance()->Pasuse();
  RunFor(3, kDt);  // paused: the aim does not run out
  EXPECT_TRUE(Pointer("Start"));
  HGameManager::Instance()->Continue();
  // 1 s before the pause and 1.7 s after it make 2.7 s of aim. Had the 3 s of pause counted too,
  // the pointer would have left Start by now.
  RunFor(1.7, kDt);
  EXPECT_TRUE(Pointer("Start"));
  RunFor(0.5, kDt);  // 3 s of aim played
  EXPECT_TRUE(Pointer("Lock"));
  RunFor(1, kDt);
  EXPECT_TRUE(Pointer("Locked"));
  EXPECT_TRUE(
      UI_GameScore_BossAnimator::Instance()->animator->GetCurrentAnimatorStateInfo(0).IsName(
          "big_attack"));
  EXPECT_FALSE(strike->gameObject()->activeSelf());
  RunFor(1, kDt);
  EXPECT_TRUE(strike->gameObject()->activeSelf());
  EXPECT_TRUE(Pointer("Locked"));
  RunFor(1.1, kDt);
  EXPECT_TRUE(Pointer("null"));
}

TEST_F(BossHudTest, ThePortraitFliesOntoItsTargetAndTheNextRunPutsItBack) {
  StartRunByTap();
  UI_GameScore_BossAnimator* portrait = UI_GameScore_BossAnimator::Instance();
  ASSERT_NE(portrait, nullptr);
  engine::Transform* home = portrait->transform()->parent();
  // Parent and local position are kept together, because a local position only has a meaning
  // relative to its parent.
  const engine::Vector3 local = portrait->transform()->localPosition();
  engine::GameObject* target = engine::GameObject::New("BossSeat");
  target->transform()->set_position(engine::Vector3(3, 4, 5));
  portrait->DoLock(target->transform(), 1);
  EXPECT_TRUE(portrait->doed);
  RunFor(1.2, kDt);
  EXPECT_EQ(portrait->transform()->parent(), target->transform());
  EXPECT_LT((portrait->transform()->position() - engine::Vector3(3, 4, 5)).magnitude(), 1e-3f);

  // 1.2 s of frames have already been stepped, more than this end time, so the run finishes
  // without playing out the real length of the song.
  GameCore::Instance()->endTime = 0.2f;  // the run ends; the next one is placed behind the lobby
  ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_GameFinish"); }, 20)) << Joined();
  GameTools::StartToolCoroutine(
      HGameManager::Instance()->EnterGame(GameCore::Instance()->currentAuidoItem(), ""));
  ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_GameLobby"); }, 10)) << Joined();
  EXPECT_EQ(portrait->transform()->parent(), home);
  EXPECT_EQ(portrait->transform()->localPosition(), local);
  EXPECT_FALSE(portrait->doed);
}

}  // namespace
}  // namespace screens_test
