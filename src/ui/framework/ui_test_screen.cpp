/*
 * Wires the demo manager and view to their notifications and passes open and hide on to the view,
 * where they are counted.
 */
#include "ui/framework/ui_test_screen.h"

ENGINE_REGISTER(UI_TestManager);
ENGINE_REGISTER(UI_TestView);
NHANDLE_REGISTER(UI_TestManager);
NHANDLE_REGISTER(UI_TestView);

void UI_TestManager::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("UI_Test_Ping", &UI_TestManager::OnPing);
}

void UI_TestManager::OpenView(uint32_t viewID, int param) {
  ViewMBase::OpenView(viewID, param);
  if (UI_TestView* view = View()) view->CallShowView(param);
}

void UI_TestManager::HideView(uint32_t viewID, bool isMemoryRelease) {
  // Fetched before the base call, so telling the view does not depend on what the manager still
  // holds after the hide.
  UI_TestView* view = View();
  ViewMBase::HideView(viewID, isMemoryRelease);
  if (view) view->CallHideView();
}

void UI_TestView::RegisterNotificationHandlers(NHandleTable& t) {
  // One notification name is bound to two handlers, one taking an int and one taking nothing.
  t.Add("UI_Test_Ping", &UI_TestView::OnPingInt);
  t.Add("UI_Test_Ping", &UI_TestView::OnPing);
  t.Add("UI_Test_Say", &UI_TestView::OnSay);
  t.Add("UI_Test_Record", &UI_TestView::OnRecord);
}

void UI_TestView::OnOpenView(int param) {
  ViewBase::OnOpenView(param);
  lastOpenParam = param;
  ++opens;
}

void UI_TestView::OnCloseView() {
  ViewBase::OnCloseView();
  ++closes;
}
