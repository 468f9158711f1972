/*
 * Wires the lobby's menu buttons to the views they open and decides which of them are offered.
 * Activation refreshes the gift, the boss gems and the car button, and starts a countdown on the
 * shared toolsUpdate event. That subscription is tracked by the red flag and ends on deactivation
 * or destruction. The gift chosen in UpdateGiftButton is the one UpdateTime keeps counting down
 * until the next activation.
 */
#include "screens/lobby/ui_game_lobby_button_group_widget.h"
#include "ui/controls/button_click.h"

#include <any>

#include "engine/time/time.h"
#include "engine/time/wall_clock.h"
#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "progression/collection/car_manager.h"
#include "progression/collection/gift_setting.h"
#include "progression/scoring/scoreboard.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/flow/h_game_manager.h"
#include "run/v11/game_core_v11.h"
#include "services/ads/ads_manager.h"
#include "services/ads/ads_manager_ex.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(UI_GameLobby_ButtonGroupWidget);
NHANDLE_REGISTER(UI_GameLobby_ButtonGroupWidget);

namespace {
// Without a GameSetting instance the ads count as switched on, so the ad buttons are not hidden
// for that reason.
bool AdsSwitchedOff() {
  GameSetting* setting = GameSetting::Instance();
  return setting && setting->_closeAds;
}

void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
}  // namespace

void UI_GameLobby_ButtonGroupWidget::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("heroAltasButton", heroAltasButton);
  v("songListButton", songListButton);
  v("unlockCarButton", unlockCarButton);
  v("unlockSongButton", unlockSongButton);
  v("bossLevelButton", bossLevelButton);
  v("giftButton", giftButton);
  v("giftIconActive", giftIconActive);
  v("giftIconUnActive", giftIconUnActive);
  v("giftTime", giftTime);
  v("buttonGroup", buttonGroup);
  v("heroAltasButtonAnim", heroAltasButtonAnim);
  v("bossImage", bossImage);
}

void UI_GameLobby_ButtonGroupWidget::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("OnRewardVideoPlayFinish", &UI_GameLobby_ButtonGroupWidget::OnADFinish);
}

engine::Routine UI_GameLobby_ButtonGroupWidget::Init(H_UIFramework::ViewBase* view) {
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = UIWidgetBase::Init(view);
  co_await std::move(base);
  using W = UI_GameLobby_ButtonGroupWidget;
  // Each button is paired with its member handler, so a new button needs only a row here and its
  // handler.
  const std::pair<engine::Button*, void (W::*)()> wiring[] = {
      {songListButton.get(), &W::OnSongListButtonClick},
      {heroAltasButton.get(), &W::OnHeroAltasButtonClick},
      {unlockCarButton.get(), &W::OnUnlockCarButtonClick},
      {unlockSongButton.get(), &W::OnUnlockSongButtonClick},
      {bossLevelButton.get(), &W::OnButtonLevelClick},
      {giftButton.get(), &W::OnGiftButtonClick},
  };
  for (const auto& [button, handler] : wiring)
    ui_buttons::AddClick(button, H_Action<>(this, handler));
}

void UI_GameLobby_ButtonGroupWidget::OnDestroy() {
  // The event holds a delegate to this object, so it has to be removed before the object goes
  // away.
  StopTick();
  UIWidgetBase::OnDestroy();
}

void UI_GameLobby_ButtonGroupWidget::OnActiveWidget() {
  UIWidgetBase::OnActiveWidget();
  // This only hides the button; nothing in this widget shows it again.
  if (AdsSwitchedOff()) SetShown(unlockSongButton.get(), false);
  // The whole group stays hidden while the current level is 1.
  if (engine::GameObject* group = buttonGroup.get())
    group->SetActive(HGameManager::currentLevel() != 1);
  UpdateGiftButton();
  UpdateBossLevel();
  if (engine::Animation* anim = heroAltasButtonAnim.get()) anim->set_enabled(true);
  // The ad handler doubles as the refresh of the car button, so its state is also right on opening
  // and not only after a video.
  OnADFinish();
}

void UI_GameLobby_ButtonGroupWidget::OnDeactivateWidget() {
  UIWidgetBase::OnDeactivateWidget();
  StopTick();
  if (engine::Animation* anim = heroAltasButtonAnim.get()) anim->set_enabled(false);
}

void UI_GameLobby_ButtonGroupWidget::StopTick() {
  // Makes a second call harmless, as when the widget is deactivated and then destroyed.
  if (!red) return;
  // The delegate is built from the same object and method as the one added in UpdateGiftButton,
  // which is how the event finds the entry to remove.
  GameTools::toolsUpdate() -=
      engine::Delegate<void()>(this, &UI_GameLobby_ButtonGroupWidget::OnUpdate);
  red = false;
}

void UI_GameLobby_ButtonGroupWidget::OnSongListButtonClick() {
  UIHelper::ShowView("UI_TrackList", -1);
}
void UI_GameLobby_ButtonGroupWidget::OnHeroAltasButtonClick() {
  UIHelper::ShowView("UI_HeroAltasV2", -1);
}
void UI_GameLobby_ButtonGroupWidget::OnUnlockSongButtonClick() {
  UIHelper::ShowView("UI_MusicShop", 1);
}
void UI_GameLobby_ButtonGroupWidget::OnButtonLevelClick() {
  UIHelper::ShowView("UI_BossLevelInfo", 0);
}
void UI_GameLobby_ButtonGroupWidget::OnGiftButtonClick() { UIHelper::ShowView("UI_Gift", -1); }

void UI_GameLobby_ButtonGroupWidget::OnUnlockCarButtonClick() {
  AdsManagerEX::TryShowRewardAds(AdsManager::Instance(), AdType::UnlockCar, {}, std::any(0));
}

void UI_GameLobby_ButtonGroupWidget::OnADFinish() {
  engine::Button* button = unlockCarButton.get();
  if (!button) return;
  if (AdsSwitchedOff()) {
    SetShown(button, false);
    return;
  }
  GameCore* core = GameCore::Instance();
  // With no game core or no current song the button is offered whatever the car index; otherwise
  // only a negative index, meaning no car chosen, offers it.
  const bool noSong = !core || !core->currentAuidoItem();
  SetShown(button, noSong || CarManager::GetCurrentIndex() < 0);
}

void UI_GameLobby_ButtonGroupWidget::UpdateGiftButton() {
  const int index = HSave::LoadInt(GiftSetting::kGiftIndexKey, 0, HSave::SaveType::eGameInfo);
  GameCore_V11* rules = GameCore_V11::Instance();
  const GiftSetting* setting = rules ? rules->giftSetting.get() : nullptr;
  // The saved index picks from today's gifts, and any index outside them falls back to the first
  // of tomorrow's. With three gifts today, index 2 takes the last one and index 3 takes tomorrow's
  // first. The sign is tested before the cast, since a negative index would turn into a huge
  // size_t.
  if (setting && index >= 0 && static_cast<size_t>(index) < setting->todayGift.size())
    gift = setting->todayGift[static_cast<size_t>(index)];
  else if (setting && !setting->tomorrowGift.empty())
    gift = setting->tomorrowGift.front();
  else {
    // With the gift cleared, UpdateTime returns at once, so a tick that is still subscribed
    // changes nothing.
    gift.reset();
    SetShown(giftButton.get(), false);
    return;
  }
  // Forced, because lastState may already match while the icons have not been set for this gift.
  UpdateTime(true);
  // Activating again while still subscribed must not add the delegate twice, or the timer would
  // run at double speed.
  if (!red) {
    GameTools::toolsUpdate() +=
        engine::Delegate<void()>(this, &UI_GameLobby_ButtonGroupWidget::OnUpdate);
    red = true;
  }
}

void UI_GameLobby_ButtonGroupWidget::OnUpdate() {
  timer += engine::Time::deltaTime();
  if (timer < kCountdownStep) return;
  // The overshoot is dropped rather than carried over: a tick that brings the timer to 1.02 starts
  // the next step from 0.
  timer = 0;
  UpdateTime(false);
}

void UI_GameLobby_ButtonGroupWidget::UpdateTime(bool force) {
  if (!gift) return;
  const int64_t now = GiftSetting::GetTimeStamp(engine::WallClock::Now());
  // Positive while the gift is still locked, and negative once its target time has passed.
  const int64_t remaining = gift->targetTime - now;
  const bool passed = remaining < 0;
  if (!passed)
    if (engine::Text* text = giftTime.get()) text->set_text(GiftSetting::GetTimeFormat(remaining));
  // Between changes only the countdown text is rewritten. The icons and the Claim text are touched
  // on a forced call or when the passed state flips, and Claim then replaces any countdown text
  // written just above.
  if (force || passed != lastState) {
    const bool waiting = now < gift->targetTime;
    if (giftIconUnActive) giftIconUnActive->SetActive(waiting);
    if (giftIconActive) giftIconActive->SetActive(!waiting);
    if (!waiting)
      if (engine::Text* text = giftTime.get())
        text->set_text(HGameManager::GetStringOrKey("Claim"));
  }
  lastState = passed;
}

void UI_GameLobby_ButtonGroupWidget::UpdateBossLevel() {
  // The first images, as many as there are gems, are shown: 2 gems with three images light indexes
  // 0 and 1. More gems than images simply shows them all.
  const int gems = static_cast<int>(Scoreboard::GetBossGemCount());
  for (size_t i = 0; i < bossImage.size(); ++i)
    SetShown(bossImage[i].get(), static_cast<int>(i) < gems);
}
