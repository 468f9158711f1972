/*
 * Shows a wait panel on request and closes it again after a time limit. Init ties ShowPanel and
 * HidePanel to the UI manager's callbacks, and both go through UIHelper by view name. OpenView
 * sets Show and starts the time limit as a routine on the view; HideView clears both. The view
 * plays the spinner on open and stops it on close.
 */
#include "ui/overlays/ui_wait_screen.h"

#include "framework/core/dbg_manager.h"
#include "framework/tasks/game_tools.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(UI_WaitManager);
ENGINE_REGISTER(UI_WaitView);

UI_WaitManager::UI_WaitManager() { Install("UI/UI_Wait/UI_Wait", kViewName); }

engine::Routine UI_WaitManager::Init() {
  H_UIFramework::UIManager::ShowWaitCallBack() +=
      H_Action<std::string>(this, &UI_WaitManager::ShowPanel);
  H_UIFramework::UIManager::HideWaitCallBack() += H_Action<>(this, &UI_WaitManager::HidePanel);
  H_UIFramework::UIManager::Instance().SetViewLayer(kViewName, kLayer);
  engine::Coroutine base = GameTools::StartToolCoroutine(ViewMBase::Init());
  co_await base;
}

void UI_WaitManager::ShowPanel(const std::string&) { UIHelper::ShowView(kViewName, 0); }

void UI_WaitManager::HidePanel() { UIHelper::HideView(kViewName, false); }

void UI_WaitManager::OpenView(uint32_t viewID, int param) {
  ViewMBase::OpenView(viewID, param);
  UI_WaitView* view = View();
  if (!view) return;  // the base logged it; nothing is shown
  Show = true;
  view->CallShowView(param);
  // Each show restarts the limit: opened at 0 s and again at 1.5 s, the panel times out at 3.5 s,
  // not at 2 s.
  StopTimeOut();
  timeOutCoroutine = view->StartCoroutine(StartTimeOut());
}

engine::Routine UI_WaitManager::StartTimeOut() {
  co_await engine::WaitForSeconds{kTimeOutSeconds};
  // Already hidden, so there is nothing left to close.
  if (!Show) co_return;
  // Cleared first: the hide stops the held routine, which is this one.
  timeOutCoroutine = {};
  HidePanel();
}

void UI_WaitManager::HideView(uint32_t viewID, bool isMemoryRelease) {
  UI_WaitView* view = View();
  ViewMBase::HideView(viewID, isMemoryRelease);
  if (view) view->CallHideView();
  Show = false;
  StopTimeOut();
}

void UI_WaitManager::StopTimeOut() {
  if (!timeOutCoroutine) return;
  // The routine was started on the view, so the stop goes through the view too. With no view, only
  // the handle is dropped.
  if (UI_WaitView* view = View()) view->StopCoroutine(timeOutCoroutine);
  timeOutCoroutine = {};
}

void UI_WaitView::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("frame", frame);
}

engine::Routine UI_WaitView::Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) {
  if (!frame) DbgManager::LogError(name() + ": the wait panel has no spinner");
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = ViewBase::Init(managerBase, viewID);
  co_await std::move(base);
}

void UI_WaitView::OnOpenView(int param) {
  if (WaitIcon* icon = frame.get()) icon->Play();
  ViewBase::OnOpenView(param);
}

void UI_WaitView::OnCloseView() {
  if (WaitIcon* icon = frame.get()) icon->Stop();
  ViewBase::OnCloseView();
}
