/*
 * Shows short texts on a toast bar. ShowTips receives a text from the UI manager's tip callback,
 * opens the screen if needed, stores the text and sends a message that carries no text. The view's
 * ShowTip handles that message by reading the text back from the manager and playing the
 * animation.
 */
#include "ui/overlays/ui_tip_bar_screen.h"

#include "framework/core/dbg_manager.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(UI_TipBarManager);
ENGINE_REGISTER(UI_TipBarView);
NHANDLE_REGISTER(UI_TipBarView);

UI_TipBarManager::UI_TipBarManager() {
  H_UIFramework::UIManager::Instance().SetViewLayer(kViewName, kLayer);
  H_UIFramework::UIManager::ShowTipCallBack() +=
      H_Action<std::string>(this, &UI_TipBarManager::ShowTips);
  Install("UI/UI_TipBar/UI_TipBar", kViewName);
}

void UI_TipBarManager::OpenView(uint32_t viewID, int param) {
  ViewMBase::OpenView(viewID, param);
  if (UI_TipBarView* view = View()) view->CallShowView(param);
}

void UI_TipBarManager::HideView(uint32_t viewID, bool isMemoryRelease) {
  UI_TipBarView* view = View();
  ViewMBase::HideView(viewID, isMemoryRelease);
  if (view) view->CallHideView();
}

void UI_TipBarManager::ShowTips(const std::string& text) {
  if (!UIHelper::IsShow(kViewName)) UIHelper::ShowView(kViewName, 0);
  // Stored before the message goes out, because ShowTip reads tipText when it handles the message.
  tipText = text;
  UIHelper::SendMVCMsg(kShowTipsMsg);
}

void UI_TipBarView::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("text", text);
  v("tween", tween);
}

void UI_TipBarView::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add(UI_TipBarManager::kShowTipsMsg, &UI_TipBarView::ShowTip);
}

engine::Routine UI_TipBarView::Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) {
  // Set before the base Init is awaited, so the text source is already there if a tip is handled
  // while that routine runs.
  m = dynamic_cast<UI_TipBarManager*>(managerBase);
  if (!text) DbgManager::LogError(name() + ": the toast has no text label");
  if (!tween) DbgManager::LogError(name() + ": the toast has no animation");
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = ViewBase::Init(managerBase, viewID);
  co_await std::move(base);
}

void UI_TipBarView::ShowTip() {
  // Without a manager the label is emptied, so an earlier toast's text does not show again.
  if (engine::Text* label = text.get()) label->set_text(m ? m->tipText : std::string());
  if (HPlayTween* play = tween.get()) play->PlayForward();
}
