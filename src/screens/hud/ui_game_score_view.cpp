/*
 * Raises the widgets that fit the run when the HUD is shown, stops the songs when it is hidden,
 * and turns bus notifications into widget actions. Pausing takes two steps: the button only calls
 * HGameManager, and the pause panel comes up when the GamePause notification arrives. AddM and
 * ClearM each carry a widget name and a target; the message is read, the named group is looked up
 * in this view, and the bar is added or cleared there.
 */
#include "screens/hud/ui_game_score_view.h"

#include "framework/core/dbg_manager.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "ui/framework/ui_helper.h"
#include "ui/overlays/hp_bar_message.h"
#include "ui/overlays/ui_hp_bar_group_widget.h"

ENGINE_REGISTER(UI_GameScoreManager);
ENGINE_REGISTER(UI_GameScoreView);
NHANDLE_REGISTER(UI_GameScoreView);

void UI_GameScoreView::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("onGameFinish", onGameFinish);
}

void UI_GameScoreView::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("GamePause", &UI_GameScoreView::GamePauseEvent);
  t.Add("GameFinish", &UI_GameScoreView::GameFinish);
  t.Add("AddM", &UI_GameScoreView::AddHpBar);
  t.Add("ClearM", &UI_GameScoreView::ClearHPBar);
}

void UI_GameScoreView::RegisterMethods(engine::MethodTable& t) {
  t.Add("OnPauseButtonClick", &UI_GameScoreView::OnPauseButtonClick);
}

void UI_GameScoreView::CallShowView(int param) {
  ViewBase::CallShowView(param);
  SongManager::set_currentPage("GameScore");
  GameCore* core = GameCore::Instance();
  // A run that is already paused when the view is shown gets its panel here, without waiting for a
  // GamePause notification.
  if (core && core->playState() == PlayState::ePause) ActiveWidget(kPauseWidget);
  if (UIHelper::IsShow("UI_Loading2")) UIHelper::HideView("UI_Loading2");
  ActiveWidget(SongManager::InBossLevel(HGameManager::currentLevel()) ? kBossProgress
                                                                      : kNormalProgress);
}

void UI_GameScoreView::CallHideView() {
  ViewBase::CallHideView();
  SongManager::StopAllSong();
}

void UI_GameScoreView::OnPauseButtonClick() { HGameManager::Instance()->Pasuse(); }

void UI_GameScoreView::GamePauseEvent() { ActiveWidget(kPauseWidget); }

void UI_GameScoreView::GameFinish() { onGameFinish.Invoke(); }

namespace {
UI_HpBarGroupWidget* HpBarGroup(const H_UIFramework::ViewBase& view,
                                const overlays::HpBarMessage& message) {
  // The cast gives null both when no widget has that name and when it is of another type, so both
  // cases are logged and the callers just skip the message.
  auto* group = dynamic_cast<UI_HpBarGroupWidget*>(view.GetWidget(message.widgetName));
  if (!group) DbgManager::LogError(view.name() + ": no HP bar group named " + message.widgetName);
  return group;
}
}  // namespace

void UI_GameScoreView::AddHpBar(
    const std::shared_ptr<MVC::Interfaces::INotification>& notification) {
  auto message = overlays::ReadHpBarMessage(notification, name() + " AddM");
  if (!message) return;
  if (UI_HpBarGroupWidget* group = HpBarGroup(*this, *message)) group->AddList(message->target);
}

void UI_GameScoreView::ClearHPBar(
    const std::shared_ptr<MVC::Interfaces::INotification>& notification) {
  auto message = overlays::ReadHpBarMessage(notification, name() + " ClearM");
  // A bar is cleared by its target's instance ID, so a message without a target is dropped before
  // the group is looked up.
  if (!message || !message->target) return;
  if (UI_HpBarGroupWidget* group = HpBarGroup(*this, *message))
    group->ClearItem(message->target->GetInstanceID());
}
