/*
 * A manager and view pair whose effects can be read back from public fields. The manager counts
 * pings, while the view keeps its last open parameter, its open and close counts, and a list of
 * tagged strings, one per handler call. Both classes listen to UI_Test_Ping.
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

// A demo screen kept for the framework's tests: a view with a panel and widgets that records
// what it is told. Its template is "UI/UI_Test/UI_Test".
class UI_TestManager : public H_UIFramework::ViewMBase<UI_TestManager, UI_TestView> {
  ENGINE_OBJECT(UI_TestManager, ViewMBase)

  static constexpr const char* kViewName = "UI_Test";
  // The template path and view name are handed to the base during construction.
  UI_TestManager() { Install("UI/UI_Test/UI_Test", kViewName); }
  void OpenView(uint32_t viewID, int param) override;
  void HideView(uint32_t viewID, bool isMemoryRelease) override;

  static void RegisterNotificationHandlers(NHandleTable& t);
  void OnPing() { ++pings; }

  int pings = 0;
};

class UI_TestView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_TestView, H_UIFramework::ViewBase)

  void OnOpenView(int param) override;
  void OnCloseView() override;

  static void RegisterNotificationHandlers(NHandleTable& t);
  void OnPing() { received.push_back("ping"); }
  void OnPingInt(int value) { received.push_back("ping:" + std::to_string(value)); }
  void OnSay(const std::string& text) { received.push_back("say:" + text); }
  void OnRecord(const std::shared_ptr<MVC::Interfaces::INotification>& n) {
    // A null notification or one without parameters is recorded as "record:0".
    received.push_back("record:" +
                       std::to_string(n && n->Parameter() ? n->Parameter()->size() : 0));
  }

  // Stays -1 until the first open.
  int lastOpenParam = -1;
  int opens = 0;
  int closes = 0;
  // Kept in the order the handlers ran, so a test can check the sequence as well as the content.
  std::vector<std::string> received;
};
