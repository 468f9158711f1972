/*
 * Runs the coin ad popup from offer to payout animation. Opening picks the amount, a click notes
 * the balance and requests the ad, and the "CoinAdsSuccess" notification starts the closing
 * routine. The amount and the noted balance are kept in members because the answer arrives in a
 * later call.
 */
#include "screens/coins/ui_coin_ads_screen.h"

#include "engine/routine/waits.h"
#include "engine/scene/game_object.h"
#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "run/flow/h_game_manager.h"
#include "screens/coins/ui_coin_anim_screen.h"
#include "services/ads/ads_manager.h"
#include "services/ads/ads_manager_ex.h"
#include "services/analytics/analytic_data_helper.h"
#include "ui/controls/button_click.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(UI_CoinAdsManager);
ENGINE_REGISTER(UI_CoinAdsView);
NHANDLE_REGISTER(UI_CoinAdsView);

void UI_CoinAdsView::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("clickButton", clickButton);
  v("coinText", coinText);
  v("spriteReplace", spriteReplace);
  v("GameMask", GameMask);
}

void UI_CoinAdsView::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("CoinAdsSuccess", &UI_CoinAdsView::OnSuccess);
}

engine::Routine UI_CoinAdsView::Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) {
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = ViewBase::Init(managerBase, viewID);
  co_await std::move(base);
  // Attached only after the base view has finished its own Init.
  ui_buttons::AddClick(clickButton.get(), H_Action<>(this, &UI_CoinAdsView::OnAdButtonClick));
}

void UI_CoinAdsView::OnOpenView(int param) {
  ViewBase::OnOpenView(param);
  // Success raises the mask, so each opening starts by lowering it in case that routine never
  // reached its end.
  SetMask(false);
  // A saved value of 0, also the default when nothing is saved, selects the 1200 offer and sprite
  // 1; other values give 600 and sprite 0.
  const bool first = HSave::LoadInt("CoinAds", 0, HSave::SaveType::eGameInfo) == 0;
  addCount = first ? kFirstOffer : kLaterOffer;
  if (engine::Text* label = coinText.get()) label->set_text("x" + std::to_string(addCount));
  if (ImageSpriteReplace* pile = spriteReplace.get()) pile->SetIndex(first ? 1 : 0);
}

void UI_CoinAdsView::SetMask(bool shown) {
  if (engine::GameObject* mask = GameMask.get()) mask->SetActive(shown);
}

void UI_CoinAdsView::OnAdButtonClick() {
  // Read before the ad is requested, so the animation can count up from the balance before the
  // reward.
  startCount = HGameManager::GameCoin();
  AnalyticDataHelper::Track(Event_DataType::advCoin);
  AdsManagerEX::TryShowRewardAds(AdsManager::Instance(), AdType::GetCoin);
}

void UI_CoinAdsView::OnSuccess() {
  // A coin ad from elsewhere pays without this popup; there is nothing here to show.
  if (!UIHelper::IsShow(UI_CoinAdsManager::kViewName)) return;
  StartCoroutine(Success());
}

// Keeps the mask up while the coins fly, then lowers it and hides the popup after kCloseDelay
// seconds.
engine::Routine UI_CoinAdsView::Success() {
  SetMask(true);
  engine::Vector3 from;
  if (engine::Button* button = clickButton.get()) from = button->transform()->position();
  UI_CoinAnimView::ShowAnim(from, startCount, addCount);
  const engine::WaitForSeconds wait(kCloseDelay);
  co_await wait;
  SetMask(false);
  UIHelper::HideView(UI_CoinAdsManager::kViewName);
}
