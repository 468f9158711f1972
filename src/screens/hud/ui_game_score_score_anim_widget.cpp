/*
 * Shows the score with its state bursts, and a charge bar that gives way to a countdown bar during
 * the hot state. Notifications switch the objects and set targets, while Update moves the bars
 * frame by frame as long as the run plays. A positive InvincibleTime on the player selects the
 * countdown bar; otherwise the coin bar moves toward targetProgress. ResetState returns everything
 * to the start on activation and at each game start.
 */
#include "screens/hud/ui_game_score_score_anim_widget.h"

#include <algorithm>
#include <string>

#include "engine/time/time.h"
#include "framework/tasks/game_tools.h"
#include "progression/scoring/scoreboard.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "run/player/move_player.h"
#include "run/v11/game_core_v11.h"
#include "run/v11/game_setting_v11.h"

ENGINE_REGISTER(UI_GameScore_ScoreAnimWidget);
NHANDLE_REGISTER(UI_GameScore_ScoreAnimWidget);

namespace {
// Coins collected toward the hot state as a share of what starts it; 0 without the rules or
// with no threshold set.
float CoinCharge() {
  GameCore_V11* rules = GameCore_V11::Instance();
  GameSetting_V11* setting = GameSetting_V11::Instance();
  if (!rules || !setting || setting->hotDiamond <= 0) return 0;
  // The casts keep the fraction: 30 coins of 120 give 0.25. The share is not capped here, so more
  // coins than the threshold give a value above 1.
  return static_cast<float>(rules->GameCoin) / static_cast<float>(setting->hotDiamond);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (engine::GameObject* object = go.get()) object->SetActive(active);
}

void SetFill(const engine::Ref<engine::Image>& image, float fill) {
  if (engine::Image* i = image.get()) i->set_fillAmount(fill);
}
}  // namespace

void UI_GameScore_ScoreAnimWidget::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("scoreText", scoreText);
  v("stateSwitch", stateSwitch);
  v("state1", state1);
  v("state2", state2);
  v("state3", state3);
  v("feverAnimator", feverAnimator);
  v("CoinProgressObj", CoinProgressObj);
  v("HotProgressObj", HotProgressObj);
  v("coinProgress", coinProgress);
  v("hotProgress", hotProgress);
  v("hotProgressBGRect", hotProgressBGRect);
  v("hotProgressPoint", hotProgressPoint);
  v("animRect", animRect);
  v("WarningTime", WarningTime);
  v("chargeObject", chargeObject);
}

void UI_GameScore_ScoreAnimWidget::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("OnGameScoreUpdate", &UI_GameScore_ScoreAnimWidget::OnGameScoreUpdate);
  t.Add("ScoreStatus1", &UI_GameScore_ScoreAnimWidget::State1Play);
  t.Add("ScoreStatus2", &UI_GameScore_ScoreAnimWidget::State2Play);
  t.Add("ScoreStatus3", &UI_GameScore_ScoreAnimWidget::State3Play);
  t.Add("OnCoinStateUpdate", &UI_GameScore_ScoreAnimWidget::OnCoinStateUpdate);
  t.Add("OnHotState", &UI_GameScore_ScoreAnimWidget::OnHotState);
  t.Add("OnHotStateEnd", &UI_GameScore_ScoreAnimWidget::OnHotStateEnd);
}

engine::Routine UI_GameScore_ScoreAnimWidget::Init(H_UIFramework::ViewBase* view) {
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = UIWidgetBase::Init(view);
  co_await std::move(base);
  SetActive(HotProgressObj, false);
  // The flag keeps a repeated Init from subscribing twice, which would run ResetState twice at
  // each start, and tells OnDestroy whether there is anything to remove.
  if (!subscribed_) {
    GameCore::OnGameStart() +=
        engine::Delegate<void()>(this, &UI_GameScore_ScoreAnimWidget::ResetState);
    subscribed_ = true;
  }
}

void UI_GameScore_ScoreAnimWidget::OnDestroy() {
  if (subscribed_)
    GameCore::OnGameStart() -=
        engine::Delegate<void()>(this, &UI_GameScore_ScoreAnimWidget::ResetState);
  UIWidgetBase::OnDestroy();
}

void UI_GameScore_ScoreAnimWidget::OnActiveWidget() {
  UIWidgetBase::OnActiveWidget();
  ResetState();
  if (engine::RectTransform* block = animRect.get()) {
    const bool boss = SongManager::InBossLevel(HGameManager::currentLevel());
    // Both cases are written out, so a widget that last served a boss level returns to the origin
    // and full scale on a normal one.
    block->set_anchoredPosition(boss ? engine::Vector2(kBossX, kBossY) : engine::Vector2(0, 0));
    const float scale = boss ? kBossScale : 1.0f;
    block->set_localScale(engine::Vector3(scale, scale, scale));
  }
}

void UI_GameScore_ScoreAnimWidget::ResetState() {
  if (TMPTextUI* text = scoreText.get()) text->set_text("0");
  SetActive(CoinProgressObj, true);
  SetActive(HotProgressObj, false);
  // Cleared together with the fill; an old target would make Update raise the empty bar again.
  targetProgress = 0;
  SetFill(coinProgress, 0);
  SetFill(hotProgress, 0);
  SetStateSwitchShown(true);
  SetFeverShown(false);
  // Replaces the zero with the scoreboard's current value, so activation during a run shows the
  // real score.
  ShowScore();
}

void UI_GameScore_ScoreAnimWidget::ShowScore() {
  if (TMPTextUI* text = scoreText.get())
    text->set_text(std::to_string(static_cast<int>(Scoreboard::score())));
}

void UI_GameScore_ScoreAnimWidget::OnGameScoreUpdate() { ShowScore(); }

// k must be 1 to 3: the switch group takes it as it is, while the array of bursts is indexed with
// k - 1.
void UI_GameScore_ScoreAnimWidget::StatePlay(int k) {
  if (SimpleGameObjectSwitchGroup* group = stateSwitch.get()) group->SetIndex(k);
  engine::ParticleSystem* bursts[] = {state1.get(), state2.get(), state3.get()};
  if (engine::ParticleSystem* burst = bursts[k - 1]) {
    // Rewinds the burst and its children to time zero, so one still playing starts over instead of
    // carrying on.
    burst->Simulate(0, true, true);
    burst->Play();
  }
}

void UI_GameScore_ScoreAnimWidget::SetStateSwitchShown(bool shown) {
  if (SimpleGameObjectSwitchGroup* group = stateSwitch.get()) group->gameObject()->SetActive(shown);
}

void UI_GameScore_ScoreAnimWidget::SetFeverShown(bool shown) {
  if (engine::Animator* fever = feverAnimator.get()) fever->gameObject()->SetActive(shown);
}

void UI_GameScore_ScoreAnimWidget::OnCoinStateUpdate() {
  // Only the target changes here; Update eases the visible fill up to it over the next frames.
  targetProgress = CoinCharge();
  if (engine::GameObject* burst = chargeObject.get()) {
    // Off and on again, so coins taken in quick succession each restart the burst.
    burst->SetActive(false);
    burst->SetActive(true);
  }
}

// Swaps the coin bar for the hot bar and the state switch for the fever animation. The hot bar
// gets its fill from Update, which reads the time left on the player.
void UI_GameScore_ScoreAnimWidget::OnHotState() {
  SetFill(coinProgress, 0);
  SetActive(CoinProgressObj, false);
  SetActive(HotProgressObj, true);
  SetStateSwitchShown(false);
  SetFeverShown(true);
  if (engine::Animator* fever = feverAnimator.get()) fever->Play("Base Layer.fever_0");
}

void UI_GameScore_ScoreAnimWidget::OnHotStateEnd() {
  SetActive(CoinProgressObj, true);
  SetActive(HotProgressObj, false);
  targetProgress = 0;
  SetFill(coinProgress, CoinCharge());
  SetStateSwitchShown(true);
  if (engine::Animator* fever = feverAnimator.get()) {
    fever->Play("Base Layer.fever_3");
    // Hiding is delayed by 0.3 s so that the closing animation just started can be seen;
    // ResetState hides it at once.
    GameTools::DelaySetActive(fever->gameObject(), 0.3f, false);
  }
}

void UI_GameScore_ScoreAnimWidget::Update() {
  GameCore* core = GameCore::Instance();
  if (!core || core->playState() != PlayState::ePlaying) return;
  MovePlayer* player = MovePlayer::Instance();
  // A missing player counts as no time left, which leads to the coin bar below.
  const float remaining = player ? player->InvincibleTime : 0.0f;
  if (remaining > 0) {
    GameSetting_V11* setting = GameSetting_V11::Instance();
    const float hotTime = setting ? setting->hotTime : 0.0f;
    // With 2 s left of 8 the bar stands at 0.25, and on a background 200 high the marker sits at y
    // = 50. An unset hot time gives an empty bar instead of a division by zero.
    const float f = hotTime > 0 ? remaining / hotTime : 0.0f;
    SetFill(hotProgress, f);
    if (engine::RectTransform* marker = hotProgressPoint.get()) {
      const float height = hotProgressBGRect ? hotProgressBGRect->rect().height : 0.0f;
      marker->set_anchoredPosition(engine::Vector2(0, f * height));
    }
    // True only in the frame where the time left falls to or past the limit: with a limit of 2,
    // going from 2.1 to 1.9 starts the warning. Testing the remaining time alone would restart it
    // every frame.
    if (lastInvincibleTime > WarningTime && WarningTime >= remaining)
      if (engine::Animator* fever = feverAnimator.get()) fever->Play("Base Layer.fever_2");
    // Stored after the test, which needs the value of the frame before.
    lastInvincibleTime = remaining;
    // Leaves the coin bar untouched for as long as the countdown runs.
    return;
  }
  engine::Image* coin = coinProgress.get();
  if (!coin) return;
  const float fill = coin->fillAmount();
  // A rise is eased and a fall is immediate. From 0.2 toward 0.6, a frame of 0.02 s covers a fifth
  // of the gap and gives 0.28; the clamp stops a long frame at the target.
  if (targetProgress > fill)
    coin->set_fillAmount(fill + (targetProgress - fill) *
                                    std::clamp(10 * engine::Time::deltaTime(), 0.0f, 1.0f));
  else
    coin->set_fillAmount(targetProgress);
}
