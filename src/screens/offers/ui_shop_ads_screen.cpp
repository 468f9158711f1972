/*
 * Presents an offer whose Next button stays hidden until a countdown ends, and keeps the id it was
 * opened with for the rewarded ad request. The countdown is UpdateInfo, attached to
 * GameTools::toolsUpdate() on opening and detached on hiding or destruction, with registUpdate
 * keeping it to a single subscription. PlayGame is a separate path: loading screen, half a
 * second's delay, download, then HGameManager's EnterGame.
 */
#include "screens/offers/ui_shop_ads_screen.h"

#include <any>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "framework/tasks/game_tools.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "services/ads/ads_manager.h"
#include "services/ads/ads_manager_ex.h"
#include "ui/controls/button_click.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(UI_ShopAdsManager);
ENGINE_REGISTER(UI_ShopAdsView);

void UI_ShopAdsView::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("ADButton", ADButton);
  v("NextButton", NextButton);
  v("iconImage", iconImage);
}

engine::Routine UI_ShopAdsView::Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) {
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = ViewBase::Init(managerBase, viewID);
  co_await std::move(base);
  ui_buttons::AddClick(ADButton.get(), H_Action<>(this, &UI_ShopAdsView::OnADButtonClick));
  ui_buttons::AddClick(NextButton.get(), H_Action<>(this, &UI_ShopAdsView::OnNextButtonClick));
}

void UI_ShopAdsView::OnDestroy() {
  Unregister();
  ViewBase::OnDestroy();
}

void UI_ShopAdsView::OnOpenView(int param) {
  ViewBase::OnOpenView(param);
  currentid = param;
  // Next is hidden and the timer refilled on each opening, so reopening restarts the full wait
  // even if the previous one was cut short.
  SetNextShown(false);
  waitHandle = true;
  timer = kNextDelay;
  // A reopening without a hide in between keeps the existing subscription. A second one would
  // subtract the frame time twice and end the 3 seconds after about 1.5.
  if (!registUpdate) {
    GameTools::toolsUpdate() += H_Action<>(this, &UI_ShopAdsView::UpdateInfo);
    registUpdate = true;
  }
}

void UI_ShopAdsView::CallHideView() {
  ViewBase::CallHideView();
  Unregister();
}

void UI_ShopAdsView::Unregister() {
  if (!registUpdate) return;
  GameTools::toolsUpdate() -= H_Action<>(this, &UI_ShopAdsView::UpdateInfo);
  registUpdate = false;
}

void UI_ShopAdsView::UpdateInfo() {
  // Once Next is shown the handler stays attached and returns here until the next opening sets
  // waitHandle again.
  if (!waitHandle) return;
  timer -= engine::Time::deltaTime();
  // Zero counts as finished, and so does an overshoot: 0.010 left minus a frame of 0.016 gives
  // -0.006, and Next appears in that frame.
  if (timer > 0) return;
  waitHandle = false;
  SetNextShown(true);
}

void UI_ShopAdsView::SetNextShown(bool shown) {
  if (engine::Button* b = NextButton.get()) b->gameObject()->SetActive(shown);
}

void UI_ShopAdsView::OnADButtonClick() {
  if (!GameCore::OpenAds()) return;
  // No failure callback is given. The id travels in the std::any as an int, so whoever unpacks it
  // must cast to exactly that type.
  AdsManagerEX::TryShowRewardAds(AdsManager::Instance(), AdType::UnlockSkin, {},
                                 std::any(currentid));
}

void UI_ShopAdsView::OnNextButtonClick() { UIHelper::HideView(UI_ShopAdsManager::kViewName); }

void UI_ShopAdsView::PlayGame(SongManager::SongItemPtr song) {
  UIHelper::ShowView("UI_Loading2", 0);
  // The view can go away during the delay; the lambda tests this reference before it hands the
  // view to the download as callback target.
  engine::Ref<UI_ShopAdsView> self(this);
  GameTools::DelayInvoke(
      H_Action<>(this,
                 [self, song] {
                   if (!self) return;
                   SongManager::TryDownloadSong(
                       song,
                       SongManager::DownloadCallBack(self.get(), &UI_ShopAdsView::DownloadCallback),
                       SongManager::DownloadProgress(&UI_ShopAdsView::DownloadUpdateProgress));
                 }),
      0.5f);
}

void UI_ShopAdsView::DownloadCallback(SongManager::SongItemPtr song, std::string error) {
  // The error is passed along, so EnterGame also receives failed downloads. GameTools runs the
  // routine, which keeps it off this view's own coroutines.
  GameTools::StartToolCoroutine(
      HGameManager::Instance()->EnterGame(std::move(song), std::move(error)));
}

void UI_ShopAdsView::DownloadUpdateProgress(int done, int all) {
  // A total of zero is skipped to avoid the division. The download fills the bar up to 0.7 only: 5
  // of 10 gives 0.35.
  if (all > 0)
    UIHelper::UpdatePropress("", static_cast<float>(done) / static_cast<float>(all) * 0.7f);
}
