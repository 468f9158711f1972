/*
 * Swings a pointer across five zones and turns the one it stops in into a coin prize. Activation
 * computes the prizes, and Update advances lightTimer at speed tempNum and derives the pointer's
 * place, angle and lit zone from it. A click with ads off, or the "LuckDrawAdFinish" notification,
 * starts DoAdFinish if CanDraw agrees; that routine brakes tempNum to zero, counts the prize, pays
 * it and goes on to the next song. Its coroutine handle doubles as the drawing flag, so both its
 * normal end and an early deactivation must clear it.
 */
#include "screens/result/ui_game_finish_luck_draw_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/routine/waits.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "framework/tasks/game_tools.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/flow/h_game_manager.h"
#include "screens/coins/particle_target_move.h"
#include "screens/result/ui_game_finish_screen.h"
#include "services/ads/ads_manager.h"
#include "services/ads/ads_manager_ex.h"
#include "services/analytics/analytic_data_helper.h"
#include "ui/controls/button_click.h"

ENGINE_REGISTER(UI_GameFinish_LuckDrawWidget);
NHANDLE_REGISTER(UI_GameFinish_LuckDrawWidget);

namespace {

void Place(engine::RectTransform* rect, float x, float y) {
  if (rect) rect->set_anchoredPosition(engine::Vector2(x, y));
}

void Show(engine::Text* label, const std::string& text) {
  if (label) label->set_text(text);
}

// Gives null for a null view as well as for a view of another type, so callers test the result
// before using it.
UI_GameFinishView* ResultView(H_UIFramework::ViewBase* view) {
  return dynamic_cast<UI_GameFinishView*>(view);
}

}  // namespace

int UI_GameFinish_LuckDrawWidget::ZoneOf(float t) {
  if (t < 0.2f) return 0;
  if (t < 0.4f) return 1;
  if (t < 0.6f) return 2;
  if (t < 0.8f) return 3;
  if (t < 1.0f) return 4;
  return 0;
}

// Even whole parts run down from 1 to 0 and odd ones back up, which keeps the turns continuous: 0
// gives 1, 0.25 gives 0.75, 1.0 gives 0, 1.25 gives 0.25 and 2.0 gives 1 again.
float UI_GameFinish_LuckDrawWidget::PointerValue(float swingTime) {
  const float whole = std::floor(swingTime);
  const float f = swingTime - whole;
  const bool odd = static_cast<long long>(whole) % 2 != 0;
  return odd ? f : 1.0f - f;
}

void UI_GameFinish_LuckDrawWidget::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("numRect", numRect);
  v("point", point);
  v("startX", startX);
  v("endX", endX);
  v("startY", startY);
  v("endY", endY);
  v("startRZ", startRZ);
  v("endRZ", endRZ);
  v("yCurve", yCurve);
  v("num", num);
  v("adImage", adImage);
  v("adButton", adButton);
  v("countText", countText);
  v("myCountText", myCountText);
  v("finishEffect", finishEffect);
  v("moneyPos", moneyPos);
  v("targetMove", targetMove);
  v("Mask", Mask);
  v("Rect_widget", Rect_widget);
  v("Rect_adButton", Rect_adButton);
  v("Rect_nextButton", Rect_nextButton);
  v("Rect_star", Rect_star);
  v("Rect_money", Rect_money);
  v("Rect_SkinWidget", Rect_SkinWidget);
}

void UI_GameFinish_LuckDrawWidget::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("LuckDrawAdFinish", &UI_GameFinish_LuckDrawWidget::OnADFinish);
}

engine::Routine UI_GameFinish_LuckDrawWidget::Init(H_UIFramework::ViewBase* view) {
  // The multipliers are set here and are not among the visited fields, so they come from code and
  // not from the widget's data.
  numArray = {2, 3, 5, 3, 2};
  numCountArray = {};
  stringArray = {};
  ui_buttons::AddClick(adButton.get(),
                       H_Action<>(this, &UI_GameFinish_LuckDrawWidget::OnAdButtonClick));
  if (engine::GameObject* mark = adImage.get(); mark && GameSetting::Instance()->_closeAds)
    mark->SetActive(false);
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = UIWidgetBase::Init(view);
  co_await std::move(base);
}

void UI_GameFinish_LuckDrawWidget::OnActiveWidget() {
  UIWidgetBase::OnActiveWidget();
  SetMask(false);
  const int payout = UI_GameFinishView::Payout();
  for (int i = 0; i < kZones; ++i) {
    // The prizes are fixed for the whole activation: a payout of 40 gives 80, 120, 200, 120 and
    // 80. A later change of the payout does not reach them until the widget is activated again.
    numCountArray[i] = payout * numArray[i];
    stringArray[i] = std::to_string(numCountArray[i]);
  }
  // A finished draw leaves tempNum at 0, so without this the pointer would stand still on the next
  // activation.
  tempNum = num;
  lightTimer = 0;
  // No zone has this number, so the first Update lights one and writes the new amounts.
  lastRect = -1;
  if (engine::Button* button = adButton.get()) button->set_interactable(true);
  Layout();
}

void UI_GameFinish_LuckDrawWidget::Layout() {
  // Both variants set the same five rects, so nothing remains from the arrangement of an earlier
  // result.
  const bool progress = HGameManager::Instance()->finishShowHero;
  Place(Rect_widget.get(), 0, progress ? 0 : 108);
  Place(Rect_adButton.get(), 0, progress ? -520 : -510);
  Place(Rect_nextButton.get(), 0, progress ? -750 : -640);
  Place(Rect_star.get(), 0, progress ? -278 : -334);
  Place(Rect_money.get(), 0, progress ? -453 : -594);
}

void UI_GameFinish_LuckDrawWidget::OnDeactivateWidget() {
  UIWidgetBase::OnDeactivateWidget();
  // A draw that ran to its end has cleared the handle already, so the rest applies to an
  // interrupted one. Its effect and mask are undone here because the stopped routine can no longer
  // do it.
  if (!DoAdFinishCoroutine) return;
  StopCoroutine(DoAdFinishCoroutine);
  DoAdFinishCoroutine = {};
  if (engine::ParticleSystem* effect = finishEffect.get()) effect->Stop();
  SetMask(false);
}

void UI_GameFinish_LuckDrawWidget::SetMask(bool shown) {
  if (engine::GameObject* mask = Mask.get()) mask->SetActive(shown);
}

void UI_GameFinish_LuckDrawWidget::Update() {
  if (!isActive) return;
  // The timer counts half-swings, not seconds; at tempNum 0 it stops growing and the pointer rests
  // where it is.
  lightTimer += engine::Time::deltaTime() * tempNum;
  const float t = PointerValue(lightTimer);
  const float u = std::clamp(t, 0.0f, 1.0f);
  // The curve may overshoot 0..1; clamping keeps the pointer between startY and endY.
  const float v = std::clamp(yCurve.Evaluate(t), 0.0f, 1.0f);
  if (engine::RectTransform* pointer = point.get()) {
    pointer->set_anchoredPosition(
        engine::Vector2(startX + (endX - startX) * u, startY + (endY - startY) * v));
    pointer->set_localEulerAngles(engine::Vector3(0, 0, startRZ + u * (endRZ - startRZ)));
  }
  const int zone = ZoneOf(t);
  // Text and alphas are rewritten only when the pointer enters another zone, not in each frame.
  if (zone != lastRect && zone < kZones) Light(zone);
}

void UI_GameFinish_LuckDrawWidget::Light(int zone) {
  Show(countText.get(), stringArray[zone]);
  for (size_t i = 0; i < numRect.size(); ++i)
    if (engine::CanvasGroup* group = numRect[i].get())
      group->set_alpha(static_cast<int>(i) == zone ? 1.0f : 0.0f);
  lastRect = zone;
}

// Asked at the click and again when the ad completes, since the widget may have closed or Next may
// have paid in between. Without a result view only the first two conditions count.
bool UI_GameFinish_LuckDrawWidget::CanDraw() const {
  // One payment per result: after Next paid, the draw has nothing left to multiply.
  const auto* view = ResultView(parentView.get());
  return isActive && !drawing() && !(view && view->paid());
}

void UI_GameFinish_LuckDrawWidget::OnAdButtonClick() {
  if (!CanDraw()) return;
  if (!GameCore::OpenAds()) {
    StartDraw();
    return;
  }
  auto* view = ResultView(parentView.get());
  // One arm of the conditional is nullptr, so the result is a temporary pointer; binding it to a
  // const reference keeps it alive to the end of the method.
  const SongManager::SongItemPtr& finished = view ? view->finishedSong() : nullptr;
  AnalyticDataHelper::Track(
      Event_DataType::advLockdraw,
      EventProperties{{"page", SongManager::currentPage()},
                      {"currentSong", finished ? finished->disName : std::string()}});
  AdsManagerEX::TryShowRewardAds(AdsManager::Instance(), AdType::LuckDraw);
}

void UI_GameFinish_LuckDrawWidget::OnADFinish() {
  if (!CanDraw()) return;
  StartDraw();
}

void UI_GameFinish_LuckDrawWidget::StartDraw() {
  // From the moment the handle is stored, drawing() is true and CanDraw turns down further clicks
  // and notifications.
  DoAdFinishCoroutine = StartCoroutine(DoAdFinish());
}

engine::Routine UI_GameFinish_LuckDrawWidget::DoAdFinish() {
  SetMask(true);
  // The speed falls linearly, so with num at 1 the pointer still covers about half a half-swing.
  // Clamping the rest at 0 makes the final speed exactly zero and keeps the pointer from running
  // backwards.
  float remaining = kSlowDown;
  while (remaining > 0) {
    co_await engine::NextFrame{};
    remaining = std::max(0.0f, remaining - engine::Time::deltaTime());
    tempNum = num * remaining;
  }
  // Read only after the speed has reached zero, so the prize belongs to the zone where the pointer
  // rests.
  const int prize = numCountArray[CurrentZone()];
  if (engine::ParticleSystem* effect = finishEffect.get()) {
    effect->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    effect->Play();
  }
  if (ParticleTargetMove* coins = targetMove.get(); coins && moneyPos)
    coins->Play(moneyPos->position());
  Show(countText.get(), std::to_string(prize));
  // Taken before the payment, so the count can run from the old balance to the new one while the
  // real coins are still unchanged.
  const int balance = HGameManager::GameCoin();
  float timer = kCount;
  int frame = 0;
  while (timer > 0) {
    co_await engine::NextFrame{};
    timer -= engine::Time::deltaTime();
    // The labels change in every fifth frame only. For a prize of 200 and a balance of 1000, the
    // prize label shows 50 at timer 1.25 and 0 from 1 down, while the balance label goes from 1000
    // at timer 1 to 1100 at 0.5.
    if (++frame % 5 != 0) continue;
    Show(countText.get(),
         std::to_string(std::max(0, static_cast<int>((timer - 1) * static_cast<float>(prize)))));
    if (timer <= 1)
      Show(myCountText.get(),
           HGameManager::ConvertToKMG(
               balance + prize - std::max(0, static_cast<int>(timer * static_cast<float>(prize)))));
  }
  auto* view = ResultView(parentView.get());
  // PayOnce refuses if the result was paid during the draw; without a result view the coins are
  // added directly.
  if (view)
    view->PayOnce(prize);
  else
    HGameManager::ChangeCoin(prize);
  // The count may end between two label updates, so the final texts are written explicitly, with
  // the balance read back from the manager.
  Show(countText.get(), "0");
  Show(myCountText.get(), HGameManager::ConvertToKMG(HGameManager::GameCoin()));
  const engine::WaitForSeconds settle(1);
  co_await settle;
  if (view) view->PlayGame(UI_GameFinishView::GetNext());
  SetMask(false);
  // This routine is the draw: deactivating the widget must not stop it from inside.
  DoAdFinishCoroutine = {};
  if (H_UIFramework::ViewBase* owner = parentView.get()) owner->DeactivateWidget(kWidgetName);
}
