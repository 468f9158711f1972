/*
 * Plays coins flying out of an emitter, either with a balance text that counts up or toward the
 * canvas point of a world target. The static ShowAnim calls write their request into per-world
 * shared state, then drive the view directly if it is live and open, or else ask for it to be
 * opened with a parameter naming the kind of flight. OnOpenView reads the stored request back and
 * starts it, so the state has to be written before the opening is asked for.
 */
#include "screens/coins/ui_coin_anim_screen.h"

#include <algorithm>

#include "engine/routine/waits.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "framework/core/world_local.h"
#include "framework/tasks/game_tools.h"
#include "run/flow/h_game_manager.h"
#include "screens/coins/coin_anim.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"

ENGINE_REGISTER(UI_CoinAnimManager);
ENGINE_REGISTER(UI_CoinAnimView);

UI_CoinAnimManager::UI_CoinAnimManager() {
  H_UIFramework::UIManager::Instance().SetViewLayer(kViewName, kLayer);
  Install("UI/UI_CoinAnim/UI_CoinAnim", kViewName);
}

UI_CoinAnimView::Shared& UI_CoinAnimView::Statics() { return framework::WorldLocal<Shared>(); }

void UI_CoinAnimView::ShowAnim(const engine::Vector3& start, int startCount, int addCount) {
  Shared& s = Statics();
  s.startPos = start;
  s.startCount = startCount;
  s.addCount = addCount;
  if (UI_CoinAnimView* view = s.instance.get(); view && s.showed)
    view->ShowCoin(start);
  else
    UIHelper::ShowView(UI_CoinAnimManager::kViewName, kBalanceReward);
}

void UI_CoinAnimView::ShowAnim_WorldPosition(const engine::Vector3& start,
                                             const engine::Vector3& target) {
  Shared& s = Statics();
  s.startPos = start;
  s.targetPos = target;
  if (UI_CoinAnimView* view = s.instance.get(); view && s.showed)
    view->ShowCoin_WorldPos(start, target);
  else
    UIHelper::ShowView(UI_CoinAnimManager::kViewName, kWorldFlight);
}

void UI_CoinAnimView::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("coinRes", coinRes);
  v("money", money);
  v("moneyGroup", moneyGroup);
}

engine::Routine UI_CoinAnimView::Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) {
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = ViewBase::Init(managerBase, viewID);
  co_await std::move(base);
  // Published only after the base has finished its own Init; until then the static calls find no
  // instance and take the ShowView path.
  Statics().instance = this;
}

void UI_CoinAnimView::OnOpenView(int param) {
  ViewBase::OnOpenView(param);
  Shared& s = Statics();
  // Set before the flight is started below, because ShowAnim_WorldPosition tests it; still false,
  // it would ask for the view to be opened again.
  s.showed = true;
  if (engine::CanvasGroup* group = moneyGroup.get()) group->set_alpha(0);
  if (param == kWorldFlight)
    ShowAnim_WorldPosition(s.startPos, s.targetPos);
  else if (param == kBalanceReward)
    ShowCoin(s.startPos);
}

void UI_CoinAnimView::OnCloseView() {
  ViewBase::OnCloseView();
  Statics().showed = false;
}

void UI_CoinAnimView::PlaceEmitter(const engine::Vector3& start) {
  if (CoinAnim* emitter = coinRes.get()) emitter->transform()->set_position(start);
}

void UI_CoinAnimView::ShowCoin(const engine::Vector3& start) {
  PlaceEmitter(start);
  const Shared& s = Statics();
  // The counts go in by value, so a later request that overwrites the shared state does not change
  // a count already running.
  StartCoroutine(PlayAnim(s.startCount, s.addCount));
}

void UI_CoinAnimView::ShowCoin_WorldPos(const engine::Vector3& start,
                                        const engine::Vector3& target) {
  PlaceEmitter(start);
  if (CoinAnim* emitter = coinRes.get()) emitter->DoWorldPosition(target);
}

void UI_CoinAnimView::ShowMoney(int coins) {
  if (engine::Text* label = money.get()) label->set_text(HGameManager::ConvertToKMG(coins));
}

engine::Routine UI_CoinAnimView::PlayAnim(int from, int added) {
  if (CoinAnim* emitter = coinRes.get()) emitter->Do();
  ShowMoney(from);
  const engine::WaitForSeconds startWait(kStartWait);
  co_await startWait;
  // The fade is not awaited, so it runs alongside the first part of the count.
  if (engine::CanvasGroup* group = moneyGroup.get()) engine::Tweens::Fade(group, 1, kFadeIn);
  float timer = kCount;
  int frame = 0;
  while (timer > 0) {
    co_await engine::NextFrame{};
    timer -= engine::Time::deltaTime();
    // In the last second the timer is also the share still missing: from 100 with 50 added, 0.4 s
    // left shows 100 + 50 - 20 = 130. Writing on each fifth frame spares text updates, and max
    // keeps a timer just below zero from overshooting the sum.
    if (++frame % 5 == 0 && timer <= 1)
      ShowMoney(from + added - std::max(0, static_cast<int>(timer * static_cast<float>(added))));
  }
  // The loop can end between two refreshes, so the exact sum is written once more.
  ShowMoney(from + added);
  const engine::WaitForSeconds hold(kHold);
  co_await hold;
  if (engine::CanvasGroup* group = moneyGroup.get()) engine::Tweens::Fade(group, 0, kFadeOut);
}
