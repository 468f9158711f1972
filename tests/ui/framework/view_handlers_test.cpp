/*
 * Checks which handlers a notification reaches, and in what order, on a view with panels and
 * widgets. SetUp shows the probe view, adds a listener to its editor helper and empties the
 * journal, so tests start from a view that is already bound. They then send a message, or lock and
 * release the view, and compare the noted lines or control states with what is expected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "framework/bus/msg_manager.h"
#include "probe_screens.h"
#include "ui/framework/ui_event_helper.h"
#include "ui/framework/ui_helper.h"
#include "ui_framework_fixture.h"

namespace uifw_test {
namespace {

using engine::LogType;
using testing_support::Note;
using Lines = std::vector<std::string>;

// Every parameterless handler of "Fw_Msg", in binding order: the template's editor-wired item,
// the view's, the manager's, the panels' and the widgets' (tree order; the duplicate-named
// panel is bound too).
const Lines kParameterless = {"editor",
                              "view.void",
                              "manager.void",
                              "panel.void:PanelA",
                              "panel.void:PanelB",
                              "panel.void:PanelC",
                              "panel.void:PanelB",
                              "widget.void:WidgetA1",
                              "widget.void:WidgetA2",
                              "widget.void:WidgetTop"};

class ViewHandlersTest : public UIFrameworkTest {
 protected:
  void SetUp() override {
    UIFrameworkTest::SetUp();
    UseProbePack();
    InitUI();
    UIHelper::ShowView(ProbeManager::kViewName);
    // Creation is spread over frames, so the view can be fetched only after a few of them.
    Frames(3);
    view = ViewOf<ProbeView>(ProbeManager::kViewName);
    ASSERT_NE(view, nullptr);
    view->F<UIEventHelper>("Editor")->onUIOpen.AddListener(H_Action<>([] { Note("editor"); }));
    // Saved before the journal is cleared, because the duplicate-name test still needs the notes
    // made during creation.
    creationNotes = Noted();
    ClearJournal();
  }
  // What the handlers noted, the open-step notes left out.
  Lines Handled() {
    // Reading empties the journal, so a second call returns only what was noted in between. The
    // rfind test at position 0 matches a prefix.
    Lines out;
    for (const std::string& line : Noted())
      if (line.rfind("view.open", 0) != 0) out.push_back(line);
    ClearJournal();
    return out;
  }
  ProbeView* view = nullptr;
  Lines creationNotes;
};

struct SendCase {
  const char* name;
  std::function<void()> send;
  const char* typed;  // the typed handler's line before the parameterless ones, or null
  friend void PrintTo(const SendCase& c, std::ostream* os) { *os << c.name; }
};
class DeliveryTest : public ViewHandlersTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(DeliveryTest, TypedHandlersRunFirstThenEveryParameterlessOne) {
  GetParam().send();
  Lines expected;
  // A send with a matching typed handler expects 11 lines, its own first; one without a parameter
  // expects just the 10 shared ones.
  if (GetParam().typed) expected.push_back(GetParam().typed);
  expected.insert(expected.end(), kParameterless.begin(), kParameterless.end());
  EXPECT_EQ(Handled(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sends, DeliveryTest,
    ::testing::Values(
        SendCase{"None", [] { UIHelper::SendMVCMsg("Fw_Msg"); }, nullptr},
        SendCase{"ById", [] { UIHelper::SendMVCMsg(MsgManager::GetMsg("Fw_Msg")); }, nullptr},
        SendCase{"Int", [] { UIHelper::SendMVCMsg("Fw_Msg", 3); }, "view.int:3"},
        SendCase{"Float", [] { UIHelper::SendMVCMsg("Fw_Msg", 1.5f); }, "view.float:15"},
        SendCase{"String", [] { UIHelper::SendMVCMsg("Fw_Msg", std::string("hi")); },
                 "view.string:hi"},
        SendCase{"Array",
                 [] {
                   UIHelper::SendMVCMsg_M("Fw_Msg",
                                          std::make_shared<std::vector<std::any>>(
                                              std::vector<std::any>{1, std::string("x")}));
                 },
                 "view.record:2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewHandlersTest, DuplicateNamesKeepTheFirstAndTheSecondIsNeverDriven) {
  EXPECT_TRUE(log->Contains(LogType::Error, "同名Panel:PanelB"));
  auto* registered = view->GetChildPanel("PanelB");
  ASSERT_NE(registered, nullptr);
  // Being a direct child of the view tells the registered panel from its namesake under Group.
  EXPECT_EQ(registered->transform()->parent(), view->transform());
  auto* second = view->F<ProbePanel>("Group/PanelB");
  view->LockControl();
  EXPECT_FALSE(registered->IsEnable);
  EXPECT_FALSE(second->IsEnable);  // never locked nor unlocked: still its start value
  view->UnlockControl();
  EXPECT_TRUE(registered->IsEnable);
  EXPECT_FALSE(second->IsEnable);
  // Only the registered panel was initialised, though both still receive notifications.
  EXPECT_EQ(std::count(creationNotes.begin(), creationNotes.end(), "panel.onInit:PanelB"), 1);
}

TEST_F(ViewHandlersTest, AReleasedViewStopsReceivingAndARecreatedOneBindsAgain) {
  UIHelper::HideView(ProbeManager::kViewName, true);
  // The frame lets the released view be destroyed before the message is sent.
  Frames(1);
  ClearJournal();
  UIHelper::SendMVCMsg("Fw_Msg");
  EXPECT_TRUE(Handled().empty());
  UIHelper::ShowView(ProbeManager::kViewName);
  Frames(3);
  // Drops the notes of the new creation, so that only the lines of the send are counted.
  ClearJournal();
  UIHelper::SendMVCMsg("Fw_Msg");
  // The listener was added by hand to the first view's helper, so "editor" is missing: 10 - 1 = 9
  // lines.
  EXPECT_EQ(Handled().size(), kParameterless.size() - 1);  // no listener on the new editor helper
}

}  // namespace
}  // namespace uifw_test
