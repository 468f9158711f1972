/*
 * Runs the pause panel of the HUD: its buttons, an info line and the ad banner. Init wires the
 * clicks once the base is ready, and activation refreshes the text and shows the banner, which
 * deactivation hides again. The panel closes itself through its parent view, either when the
 * player continues or when a GameStart notification arrives.
 */
#include "screens/hud/ui_game_score_pause_widget.h"

#include "engine/app/application.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/enum_names.h"
#include "framework/tasks/game_tools.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/flow/h_game_manager.h"
#include "screens/hud/ui_game_score_view.h"
#include "services/ads/ads_manager.h"
#include "ui/controls/button_click.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(UI_GameScore_PauseWidget);
NHANDLE_REGISTER(UI_GameScore_PauseWidget);

namespace {
std::string ClipName() {
  // The source and its clip can each be absent; the placeholder keeps the info line readable in
  // both cases.
  engine::AudioSource* source = GameCore::audioSource();
  engine::AudioClip* clip = source ? source->clip() : nullptr;
  return clip ? clip->name() : "[Null]";
}
}  // namespace

void UI_GameScore_PauseWidget::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("continueButton", continueButton);
  v("listButton", listButton);
  v("ADDebug", ADDebug);
  v("fileName", fileName);
}

void UI_GameScore_PauseWidget::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("GameStart", &UI_GameScore_PauseWidget::OnGameStart);
}

engine::Routine UI_GameScore_PauseWidget::Init(H_UIFramework::ViewBase* view) {
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = UIWidgetBase::Init(view);
  // The base has to finish first, so the buttons are wired on a widget that is already set up.
  co_await std::move(base);
  ui_buttons::AddClick(continueButton.get(),
                       H_Action<>(this, &UI_GameScore_PauseWidget::OnContinueButtonClick));
  ui_buttons::AddClick(listButton.get(),
                       H_Action<>(this, &UI_GameScore_PauseWidget::OnListButtonClick));
  ui_buttons::AddClick(ADDebug.get(), H_Action<>(this, &UI_GameScore_PauseWidget::OnAdDebugClick));
  // The click is wired in every build, but only a debug build leaves the button visible.
  if (engine::Button* debug = ADDebug.get()) debug->gameObject()->SetActive(GameCore::DebugBuild());
}

void UI_GameScore_PauseWidget::OnActiveWidget() {
  UIWidgetBase::OnActiveWidget();
  if (engine::Text* text = fileName.get()) {
    GameCore* core = GameCore::Instance();
    // Rebuilt on each activation, so it names the clip and chart of the current run; without a
    // core the chart name is left empty.
    text->set_text("Clip:" + ClipName() + "  Point:" + (core ? core->pointTextName : "") +
                   "  Language:" +
                   engine::EnumNameOf(engine::EnumNames<engine::SystemLanguage>(),
                                      static_cast<int>(engine::Application::systemLanguage())));
  }
  // Paired with HideBanner in OnDeactivateWidget, so the banner's time on screen follows the
  // panel's.
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
  GameSetting* setting = GameSetting::Instance();
  // This only switches the button on; when neither condition holds, its active state is left as it
  // was.
  if ((setting && setting->AutoMove) || GameCore::DebugBuild())
    if (engine::Button* list = listButton.get()) list->gameObject()->SetActive(true);
}

void UI_GameScore_PauseWidget::OnDeactivateWidget() {
  UIWidgetBase::OnDeactivateWidget();
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void UI_GameScore_PauseWidget::OnContinueButtonClick() {
  GameCore* core = GameCore::Instance();
  if (!core || core->playState() != PlayState::ePause) return;
  HGameManager::Instance()->Continue();
  // The run has been continued by now, so a missing parent view only means that the panel is not
  // closed here.
  if (parentView) parentView->DeactivateWidget(UI_GameScoreView::kPauseWidget);
}

// Opens the list by its view name and leaves this panel and the run's state as they are.
void UI_GameScore_PauseWidget::OnListButtonClick() { UIHelper::ShowView("UI_TrackList", 0); }

void UI_GameScore_PauseWidget::OnAdDebugClick() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowDebugView();
}

void UI_GameScore_PauseWidget::OnGameStart() {
  // The notification may arrive while the HUD view is not shown, and then there is nothing to
  // close.
  if (UIHelper::IsShow(UI_GameScoreManager::kViewName) && parentView)
    parentView->DeactivateWidget(UI_GameScoreView::kPauseWidget);
}
