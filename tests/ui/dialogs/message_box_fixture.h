/*
 * Looks at the message box through its manager, its view and the panel of the current request, and
 * answers it through that panel's buttons. The lookups go through the singleton afresh each time,
 * so they stay right when the view is destroyed and made again.
 */
#pragma once
#include <string>

#include "dialogs_fixture.h"
#include "engine/ui/canvas_group.h"
#include "ui/dialogs/message_box_manager.h"
#include "ui/dialogs/message_panel_yes_no.h"

namespace dialogs_test {

// The framework initialised on the committed content, with its message box.
class MessageBoxTest : public uifw_test::UIFrameworkTest {
 protected:
  void SetUp() override {
    UIFrameworkTest::SetUp();
    InitUI();
  }

  static MessageBoxManager* Manager() { return MessageBoxManager::Instance(); }
  static MessageBoxView* View() { return Manager() ? Manager()->View() : nullptr; }
  static uint32_t BoxId() { return Id(MessageBoxManager::kViewName); }
  static bool BoxDisplayed() { return UIHelper::IsShow(MessageBoxManager::kViewName); }
  static MessagePanelBase* Panel(int kind) {
    MessageBoxView* view = View();
    if (!view) return nullptr;
    auto it = view->panelDic.find(kind);
    return it == view->panelDic.end() ? nullptr : it->second.get();
  }

  // The title of the request on screen, "" when none is.
  static std::string Shown() {
    MessageBoxView* view = View();
    MessagePanelBase* panel = view ? view->m_CurrentMessage.get() : nullptr;
    // A request counts as on screen only if its panel says it is shown and both canvases, the
    // box's and the panel's, are on the UI layer; during opening or closing one of these can lag
    // behind.
    if (!panel || !panel->isShowed || !Drawn(view->GetPanel()) || !Drawn(panel->GetPanel()))
      return "";
    return TextOf(panel->titleText.get());
  }

  // Runs frames until `title` is on screen; the seconds it took, or -1.
  double WaitShown(const std::string& title, int maxFrames = 40) {
    // The check comes before the frame, so a title already up gives 0 and one that needs two
    // frames gives 2 * kDt. The -1 lets callers test for success with >= 0.
    for (int i = 0; i <= maxFrames; ++i) {
      if (Shown() == title) return i * kDt;
      Frames(1);
    }
    return -1;
  }

  // Needs a view, so wait for a request first.
  static void TapYes() {
    MessagePanelBase* panel = View()->m_CurrentMessage.get();
    ASSERT_NE(panel, nullptr);
    Tap(panel->yesButton.get(), panel->noTextYseButton.get());
  }
  static void TapNo() {
    // The cast is null for a panel without a no button, and the assertion then ends the tap.
    auto* panel = dynamic_cast<MessagePanelYesNo*>(View()->m_CurrentMessage.get());
    ASSERT_NE(panel, nullptr);
    Tap(panel->noButton.get(), panel->noTextButton.get());
  }
};

}  // namespace dialogs_test
