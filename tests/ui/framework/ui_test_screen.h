/*
 * Supplies a small screen whose manager and view count and record what reaches them, so that tests
 * can read it back. The manager installs its template and view name when constructed, and passes
 * show and hide on to the view after its base class has run. Both classes register handlers for
 * the same ping, and the view keeps its notifications in order as text lines.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/bus/mvc_interfaces.h"
#include "framework/bus/nhandle_attribute.h"
#include "ui/framework/view_mbase.h"

class UI_TestView;

// A demo screen for the framework's tests (registered in ui_helper_test.cpp): a view with a
// panel and widgets that records what it is told. Its template, "UI/UI_Test/UI_Test", is
// tests/data/ui/UI_Test.prefab.
class UI_TestManager : public H_UIFramework::ViewMBase<UI_TestManager, UI_TestView> {
  ENGINE_OBJECT(UI_TestManager, ViewMBase)

  static constexpr const char* kViewName = "UI_Test";
  UI_TestManager() { Install("UI/UI_Test/UI_Test", kViewName); }
  void OpenView(uint32_t viewID, int param) override;
  void HideView(uint32_t viewID, bool isMemoryRelease) override;

  static void RegisterNotificationHandlers(NHandleTable& t) {
    t.Add("UI_Test_Ping", &UI_TestManager::OnPing);
  }
  void OnPing() { ++pings; }

  int pings = 0;
};

class UI_TestView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_TestView, H_UIFramework::ViewBase)

  void OnOpenView(int param) override {
    ViewBase::OnOpenView(param);
    lastOpenParam = param;
    ++opens;
  }
  void OnCloseView() override {
    ViewBase::OnCloseView();
    ++closes;
  }

  static void RegisterNotificationHandlers(NHandleTable& t) {
    // Two handlers share this name: a ping sent with 7 leaves "ping:7" and then "ping", a bare
    // ping only "ping".
    t.Add("UI_Test_Ping", &UI_TestView::OnPingInt);
    t.Add("UI_Test_Ping", &UI_TestView::OnPing);
    t.Add("UI_Test_Say", &UI_TestView::OnSay);
    t.Add("UI_Test_Record", &UI_TestView::OnRecord);
  }
  void OnPing() { received.push_back("ping"); }
  void OnPingInt(int value) { received.push_back("ping:" + std::to_string(value)); }
  void OnSay(const std::string& text) { received.push_back("say:" + text); }
  void OnRecord(const std::shared_ptr<MVC::Interfaces::INotification>& n) {
    // A null notification or one without parameters is recorded as size 0.
    received.push_back("record:" +
                       std::to_string(n && n->Parameter() ? n->Parameter()->size() : 0));
  }

  int lastOpenParam = -1;
  int opens = 0;
  int closes = 0;
  std::vector<std::string> received;
};

inline void UI_TestManager::OpenView(uint32_t viewID, int param) {
  ViewMBase::OpenView(viewID, param);
  // View() can be null here, as the view may still be loading.
  if (UI_TestView* view = View()) view->CallShowView(param);
}

inline void UI_TestManager::HideView(uint32_t viewID, bool isMemoryRelease) {
  // Fetched before the base call, which may release the view, so that it still hears of the hide.
  UI_TestView* view = View();
  ViewMBase::HideView(viewID, isMemoryRelease);
  if (view) view->CallHideView();
}
