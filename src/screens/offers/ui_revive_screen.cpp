/*
 * Lets the player continue, skip or close after a failed run and passes the choice on to
 * Scoreboard and HGameManager. Continue and skip act at once when GameCore::OpenAds() is false;
 * otherwise they only request a rewarded ad, and a skip then arrives as the "Revive_Skip"
 * notification. Skip chooses the next song, stores it in currentItem and has the manager prepare
 * its run, while the download watch set up in Init reports to OnSkipDownload.
 */
#include "screens/offers/ui_revive_screen.h"

#include "engine/core/log.h"
#include "framework/tasks/game_tools.h"
#include "progression/scoring/scoreboard.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "screens/result/ui_game_finish_screen.h"
#include "services/ads/ads_manager.h"
#include "services/ads/ads_manager_ex.h"
#include "services/analytics/analytic_data_helper.h"
#include "ui/controls/button_click.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(UI_ReviveManager);
ENGINE_REGISTER(UI_ReviveView);
NHANDLE_REGISTER(UI_ReviveView);

void UI_ReviveView::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("ContinueButton", ContinueButton);
  v("SkipButton", SkipButton);
  v("CloseButton", CloseButton);
  v("Icon", Icon);
  v("disName", disName);
  v("volName", volName);
}

void UI_ReviveView::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("Revive_Skip", &UI_ReviveView::Skip);
}

engine::Routine UI_ReviveView::Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) {
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = ViewBase::Init(managerBase, viewID);
  co_await std::move(base);
  // Each entry pairs the address of a button reference with its handler, so a missing button is
  // logged and the remaining ones are still wired.
  const std::pair<engine::Ref<engine::Button>*, void (UI_ReviveView::*)()> wiring[] = {
      {&ContinueButton, &UI_ReviveView::OnContinueButtonClick},
      {&SkipButton, &UI_ReviveView::SkipButtonClick},
      {&CloseButton, &UI_ReviveView::OnCloseButtonClick}};
  for (const auto& [button, handler] : wiring)
    if (!ui_buttons::AddClick(button->get(), H_Action<>(this, handler)))
      engine::Log::Error(name() + ": a button of the revive offer is missing");
  // The watch receives the address of currentItem, not its value, so it follows whichever song
  // PlayGame stores later.
  download_.Watch(this, UI_ReviveManager::kViewName, &currentItem,
                  SongDownloadWatch::Outcome(this, &UI_ReviveView::OnSkipDownload));
}

void UI_ReviveView::OnDestroy() {
  // The watch was given this view and a pointer into it, so it stops before the base teardown.
  download_.Stop();
  ViewBase::OnDestroy();
}

void UI_ReviveView::CallShowView(int param) {
  ViewBase::CallShowView(param);
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
  GameCore* core = GameCore::Instance();
  const SongManager::SongItemPtr song = core ? core->currentAuidoItem() : nullptr;
  // The banner is already up at this point; without a song the labels and the icon keep their
  // previous content.
  if (!song) return;
  if (engine::Text* label = disName.get()) label->set_text(song->disName);
  if (engine::Text* label = volName.get()) label->set_text(song->Vol);
  if (engine::Image* image = Icon.get()) image->set_overrideSprite(song->album.get());
}

void UI_ReviveView::CallHideView() {
  ViewBase::CallHideView();
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void UI_ReviveView::OnContinueButtonClick() {
  // Called ahead of the ads check, so it covers both the free and the ad-backed continue.
  Scoreboard::ReviveADClick();
  if (!GameCore::OpenAds()) {
    Scoreboard::Revive("ad");
    return;
  }
  // Only a failure callback is passed, so with ads on this method never revives the run by itself.
  AdsManagerEX::TryShowRewardAds(AdsManager::Instance(), AdType::Revive,
                                 H_Action<std::string>(this, &UI_ReviveView::ADFaild));
}

void UI_ReviveView::SkipButtonClick() {
  if (!GameCore::OpenAds()) {
    Skip();
    return;
  }
  AdsManagerEX::TryShowRewardAds(AdsManager::Instance(), AdType::Revive_Skip,
                                 H_Action<std::string>(this, &UI_ReviveView::ADFaild));
  // Tracked when the ad is requested, whatever its outcome; a skip with ads off returns earlier
  // and is not tracked here.
  AnalyticDataHelper::Track(Event_DataType::revive_Skip,
                            EventProperties{{"level", HGameManager::currentLevel()}});
}

void UI_ReviveView::OnCloseButtonClick() { Scoreboard::GameFaildOnNext(); }

void UI_ReviveView::ADFaild(std::string error) { UIHelper::ShowTipes(error); }

void UI_ReviveView::Skip() {
  GameCore* core = GameCore::Instance();
  // This has to precede GetNext, which reads the current level at the moment of the call and would
  // otherwise miss a level change made by the skip.
  Scoreboard::SkipLevel(core ? core->currentAuidoItem() : nullptr);
  SongManager::SongItemPtr next = UI_GameFinishView::GetNext();
  if (!next) {
    engine::Log::Error("UI_Revive: no song for the current level; the skip stops here");
    return;
  }
  // A song the player does not have yet is added before its run is prepared.
  if (!SongManager::GetSongState(next)->has) SongManager::AddSong(next, -1);
  PlayGame(std::move(next));
}

void UI_ReviveView::PlayGame(SongManager::SongItemPtr song) {
  if (UIHelper::IsShow("UI_GameScore")) UIHelper::HideView("UI_GameScore");
  // Copied before the move below, and set before the preparation begins, so the watch already
  // points at the right song.
  currentItem = song;
  HGameManager::Instance()->StartPlayGame(std::move(song), {});
}

void UI_ReviveView::OnSkipDownload(SongManager::SongItemPtr song, std::string error) {
  // Success and failure both go to the manager; an empty error string is not singled out here.
  HGameManager::Instance()->DownloadCallback_Next(std::move(song), std::move(error));
}
