/*
 * Exercises the static UIHelper facade, from bare callback registries up to a whole screen driven
 * by name, together with the RegexUnescape function for escaped text. The registry and message box
 * tests need no initialised UI; the screen tests load the probe pack, run InitUI and then step
 * frames until views exist. Results are read from three places: local vectors filled by callbacks,
 * the journal written by Note, and the captured log, where errors caught by the facade end up.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "framework/bus/gate.h"
#include "probe_screens.h"
#include "ui/framework/h_ui_tools.h"
#include "ui/framework/regex_unescape.h"
#include "ui/framework/ui_helper.h"
#include "ui_framework_fixture.h"
#include "ui_test_screen.h"

ENGINE_REGISTER(UI_TestManager);
ENGINE_REGISTER(UI_TestView);
NHANDLE_REGISTER(UI_TestManager);
NHANDLE_REGISTER(UI_TestView);

namespace uifw_test {
namespace {

using engine::LogType;
using testing_support::Note;
using Lines = std::vector<std::string>;

class UIHelperTest : public UIFrameworkTest {};

TEST_F(UIHelperTest, TheNineRegistriesShareOneCounterAndRemoveOnlyTheirOwn) {
  Lines calls;
  // Both helpers make callbacks that append to calls, so the vector records which registries fired
  // and in what order. The named form also records the string argument, as in "w-open:W".
  auto view = [&](const char* what) {
    return H_Action<>([&calls, what] { calls.push_back(what); });
  };
  auto named = [&](const char* what) {
    return H_Action<std::string>(
        [&calls, what](std::string n) { calls.push_back(std::string(what) + ":" + n); });
  };
  // A bare number is enough as a view id here; no screen has to exist behind it.
  const int v = 1000;
  // Elements of a braced list are evaluated from left to right, so the vector holds the numbers in
  // the order of registration.
  std::vector<int> numbers = {UIHelper::RegisterViewOpen(v, view("open")),
                              UIHelper::RegisterViewClose(v, view("close")),
                              UIHelper::RegisterViewHide(v, view("hide")),
                              UIHelper::RegisterWidgetOpen(v, named("w-open")),
                              UIHelper::RegisterWidgetClose(v, named("w-close")),
                              UIHelper::RegisterWidgetHide(v, named("w-hide")),
                              UIHelper::RegisterPanelOpen(v, named("p-open")),
                              UIHelper::RegisterPanelClose(v, named("p-close")),
                              UIHelper::RegisterPanelHide(v, named("p-hide"))};
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

  // None of these may remove anything: 1 belongs to the view-open registry, 99 was never handed
  // out, and 4242 has no registrations. The nine raises that follow prove that all callbacks are
  // still there.
  UIHelper::UnregisterPanelClose(v, 1);  // a number of another registry
  UIHelper::UnregisterWidgeClose(v, 99);
  UIHelper::UnregisterViewHide(4242, 3);
  UIHelper::CallViewOpen(v);
  UIHelper::CallViewClose(v);
  UIHelper::CallViewHIde(v);
  UIHelper::CallWidgetOpen(v, "W");
  UIHelper::CallWidgetClose(v, "W");
  UIHelper::CallWidgetHide(v, "W");
  UIHelper::CallPanelOpen(v, "P");
  UIHelper::CallPanelClose(v, "P");
  UIHelper::CallPanelHide(v, "P");
  UIHelper::CallViewOpen(4242);  // never registered: nothing
  EXPECT_EQ(calls, (Lines{"open", "close", "hide", "w-open:W", "w-close:W", "w-hide:W", "p-open:P",
                          "p-close:P", "p-hide:P"}));

  // Twice registered runs twice; one number removed leaves the other; appended while raised
  // runs in the same pass.
  calls.clear();
  const int again = UIHelper::RegisterViewOpen(v, view("open"));
  EXPECT_EQ(again, 10);
  // This callback is number 11. When it runs, calls holds open, open and adder, so 3 < 4 is true
  // and "late" is registered as number 12 during the raise.
  UIHelper::RegisterViewOpen(v, H_Action<>([&] {
                               calls.push_back("adder");
                               if (calls.size() < 4) UIHelper::RegisterViewOpen(v, view("late"));
                             }));
  UIHelper::CallViewOpen(v);
  EXPECT_EQ(calls, (Lines{"open", "open", "adder", "late"}));
  calls.clear();
  // Numbers 1, 10, 11 and 12 were registered for view-open. Once 1, 11 and 12 are removed only 10
  // is left, hence the single "open".
  UIHelper::UnregisterViewOpen("UI_ByName", 1);
  UIHelper::UnregisterViewOpen(v, 1);
  UIHelper::UnregisterViewOpen(v, 11);
  UIHelper::UnregisterViewOpen(v, 12);
  UIHelper::CallViewOpen(v);
  EXPECT_EQ(calls, Lines{"open"});
  // Removed numbers are not handed out again: the next one after 12 is 13. Registering by name
  // draws on the same counter as registering by id.
  EXPECT_EQ(UIHelper::RegisterWidgetOpen("UI_ByName", named("x")), 13);
}

struct UnescapeCase {
  const char* text;
  const char* expected;
  // GoogleTest uses this to print the raw escape text as the parameter instead of the struct's
  // bytes.
  friend void PrintTo(const UnescapeCase& c, std::ostream* os) { *os << c.text; }
};
class UnescapeTest : public ::testing::TestWithParam<UnescapeCase> {};

TEST_P(UnescapeTest, ReadsEscapesLenientlyLikeRegularExpressions) {
  EXPECT_EQ(RegexUnescape(GetParam().text), GetParam().expected);
}

// Some values worked out: \x41 is hexadecimal 65 and \101 octal 65, both "A", while \60 is octal
// 48, the digit "0". \c[ clears bit 0x40 of 0x5B and gives 0x1B. The pair D83D DE00 joins into the
// single code point U+1F600, four bytes in UTF-8, whereas a high surrogate followed by "!" has no
// partner and stays as text. \b means backspace here, not a word boundary.
INSTANTIATE_TEST_SUITE_P(
    Escapes, UnescapeTest,
    ::testing::Values(
        UnescapeCase{R"(a\nb)", "a\nb"}, UnescapeCase{R"(\t\r\f\v\a\e\b)", "\t\r\f\v\a\x1B\b"},
        UnescapeCase{R"(\\)", "\\"}, UnescapeCase{R"(\u0041\u4e2d)", "A\xE4\xB8\xAD"},
        UnescapeCase{R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"}, UnescapeCase{R"(\x41\101\60)", "AA0"},
        UnescapeCase{R"(\cA\c[)", "\x01\x1B"}, UnescapeCase{R"(\.\[\ )", ".[ "},
        // Not valid: kept as written.
        UnescapeCase{R"(\q\8)", R"(\q\8)"}, UnescapeCase{R"(\u12)", R"(\u12)"},
        UnescapeCase{R"(\uD83D!)", R"(\uD83D!)"}, UnescapeCase{R"(\xZ1\c1)", R"(\xZ1\c1)"},
        UnescapeCase{R"(end\)", R"(end\)"}, UnescapeCase{"中\\文", "中\\文"}));

TEST_F(UIHelperTest, MessageBoxRequestsCarryTheSevenFieldsUnescaped) {
  UIHelper::ShowMessageBox(MessageBoxType::eInfo, "nobody listens", "x");  // no subscriber: nothing
  std::vector<MessageBoxParam> requests;
  UIManager::ShowMessageCallBack() +=
      H_Action<MessageBoxParam>([&](MessageBoxParam p) { requests.push_back(p); });
  int yes = 0;
  // Title and message are unescaped, button texts are not. In the title \n becomes a line break.
  // In the message \% loses its backslash because % is punctuation, while \q is no known escape
  // and keeps its own.
  UIHelper::ShowMessageBox(MessageBoxType::eYesNo, R"(Title\n2)", R"(50\% \q)",
                           H_Action<>([&] { ++yes; }), R"(Y\n)", nullptr, "N");
  UIHelper::ShowMessageBox_Buy("Buy", "Text", nullptr, "Ok", nullptr, "No", 7);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].t1, 4);
  EXPECT_EQ(requests[0].t2, "Title\n2");
  EXPECT_EQ(requests[0].t3, R"(50% \q)");
  EXPECT_EQ(requests[0].t5, R"(Y\n)");  // button texts pass unchanged
  EXPECT_EQ(requests[0].t7, "N");
  // The request carries the callback itself, so whoever shows the box decides when it runs; until
  // this call yes is still 0.
  requests[0].t4();
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(requests[1].t1, 5);

  // A subscriber that throws stops at the facade.
  UIManager::ShowMessageCallBack() +=
      H_Action<MessageBoxParam>([](MessageBoxParam) { throw std::runtime_error("box"); });
  // Reaching the next line at all shows that the exception did not escape; its text has to be in
  // the log instead.
  UIHelper::ShowMessageBoxInt(2, "T", "M");
  EXPECT_TRUE(log->Contains(LogType::Error, "box"));
}

TEST_F(UIHelperTest, AListOfViewsPreloadsOneAfterTheOtherThenCallsBack) {
  UseProbePack();
  InitUI();
  // Managers exist only after InitUI, so the callbacks can be attached no earlier than here. They
  // have to be in place before the preload starts, or the journal would miss a view.
  ManagerOf<ProbeManager>(ProbeManager::kViewName)->creatFinishCallBack =
      H_Action<ProbeView*>([](ProbeView*) { Note("made:probe"); });
  ManagerOf<PlainManager>(PlainManager::kViewName)->creatFinishCallBack =
      H_Action<PlainView*>([](PlainView*) { Note("made:plain"); });
  UIHelper::PreloadViewArray("UI_FwProbe,UI_FwPlain", H_Action<>([] { Note("made:all"); }));
  // The result of RunUntil is not checked, because a timeout would show as a missing "made:all" in
  // the comparison below.
  world->RunUntil([&] { return !Noted("made:all").empty(); }, 20, kDt);
  EXPECT_EQ(Noted("made:"), (Lines{"made:probe", "made:plain", "made:all"}));
  // Preloading creates the view without opening it.
  EXPECT_FALSE(UIHelper::IsShow("UI_FwProbe"));

  // Without this the wait below would end at once on the "made:all" of the first list.
  ClearJournal();
  // The list is split at the comma without trimming, so " UI_FwProbe" with its leading blank is
  // another name, with its own id and no manager. The expected messages therefore contain that
  // blank.
  UIHelper::PreloadViewArray("UI_FwPlain, UI_FwProbe", H_Action<>([] { Note("made:all"); }));
  world->RunUntil([&] { return !Noted("made:all").empty(); }, 20, kDt);
  EXPECT_TRUE(log->Contains(LogType::Error, "ViewName: UI_FwProbe"));
  EXPECT_TRUE(
      log->Contains(LogType::Error, "Preload View 失败 : ID:" + std::to_string(Id(" UI_FwProbe"))));
}

// The demo screen, driven through the facade by name.
TEST_F(UIHelperTest, ADemoScreenOpensHearsHidesAfterItsDelayAndUnloads) {
  UseProbePack();
  InitUI();
  const uint32_t id = Id(UI_TestManager::kViewName);
  UIHelper::ShowView("UI_Test", 7);
  Frames(3);
  auto* view = ViewOf<UI_TestView>("UI_Test");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->lastOpenParam, 7);
  EXPECT_TRUE(UIHelper::IsShow("UI_Test"));
  EXPECT_EQ(view->transform()->parent(), UIManager::GetRoot(1));
  EXPECT_EQ(view->GetPanel()->gameObject()->layer(), H_UITools::UILayer());
  EXPECT_FLOAT_EQ(view->GetCanvasGroup()->alpha(), 1.0f);
  EXPECT_TRUE(view->GetCanvasGroup()->blocksRaycasts());

  UIHelper::SendMVCMsg("UI_Test_Ping", 3);
  UIHelper::SendMVCMsg("UI_Test_Ping");
  UIHelper::SendMVCMsg("UI_Test_Say", std::string("hi"));
  UIHelper::SendMVCMsg_M("UI_Test_Record",
                         std::make_shared<std::vector<std::any>>(std::vector<std::any>{1, 2}));
  // Two ping messages leave three ping lines in the view, yet the manager counts only two.
  EXPECT_EQ(view->received, (Lines{"ping:3", "ping", "ping", "say:hi", "record:2"}));
  EXPECT_EQ(UI_TestManager::Instance()->pings, 2);

  auto* bg = view->F<engine::Image>("BG");
  // A lock subtracts 0.2 from each colour channel and switches the raycast target off: red goes
  // from 0.8 to 0.6 and blue from 0.4 to 0.2. Unlocking adds it back.
  UIManager::LockControl(id);
  EXPECT_FLOAT_EQ(bg->color().r, 0.6f);
  EXPECT_FLOAT_EQ(bg->color().g, 0.4f);
  EXPECT_FLOAT_EQ(bg->color().b, 0.2f);
  EXPECT_FALSE(bg->raycastTarget());
  UIManager::UnLockControl(id);
  EXPECT_FLOAT_EQ(bg->color().r, 0.8f);
  EXPECT_FLOAT_EQ(bg->color().b, 0.4f);
  EXPECT_TRUE(bg->raycastTarget());

  // Closing has two stages. IsShow and the close count change at once, but the panel stays on its
  // layer until the 0.25 s delay is over. After one frame 0.125 s have passed and it is still
  // visible; after two more, 0.375 s, it is on the ignored layer with alpha 0.
  UIHelper::HideView("UI_Test");
  EXPECT_FALSE(UIHelper::IsShow("UI_Test"));
  EXPECT_EQ(view->closes, 1);
  Frames(1);
  EXPECT_EQ(view->GetPanel()->gameObject()->layer(),
            H_UITools::UILayer());  // its 0.25 s delay runs
  Frames(2);
  EXPECT_EQ(view->GetPanel()->gameObject()->layer(), H_UITools::IgnoreDisplayLayer());
  EXPECT_FLOAT_EQ(view->GetCanvasGroup()->alpha(), 0.0f);

  // The reference turns false when its object is destroyed, so it can be tested after the unload,
  // when the raw view pointer must no longer be used.
  engine::Ref<UI_TestView> gone(view);
  UIHelper::UnloadView("UI_Test");
  Frames(1);
  EXPECT_FALSE(gone);
  // ViewIsLoad stays true because the manager is still registered; it does not tell whether a view
  // instance exists.
  EXPECT_TRUE(UIHelper::ViewIsLoad("UI_Test"));
  EXPECT_FALSE(Gate::Instance().HasMediator(id));
  // With the mediator gone the message reaches nobody, so the manager's count stays at 2.
  UIHelper::SendMVCMsg("UI_Test_Ping");
  EXPECT_EQ(UI_TestManager::Instance()->pings, 2);
}

TEST_F(UIHelperTest, ShowAndHideNeverRaiseToTheirCallers) {
  UseProbePack();
  InitUI();
  UIHelper::ShowView("UI_FwProbe");
  Frames(3);
  auto* view = ViewOf<ProbeView>("UI_FwProbe");
  ASSERT_NE(view, nullptr);
  // Added while the view is already open, so the first show is not affected. Showing it a second
  // time raises the open event again, and the log is checked without stepping a frame because the
  // callback runs inside ShowView.
  view->RegisterOnOpenEvent(H_Action<>([] { throw std::runtime_error("open broke"); }));
  view->RegisterOnCloseEvent(H_Action<>([] { throw std::runtime_error("close broke"); }));
  EXPECT_NO_THROW(UIHelper::ShowView("UI_FwProbe"));
  EXPECT_TRUE(log->Contains(LogType::Error, "显示UI失败:open broke"));
  EXPECT_NO_THROW(UIHelper::HideView("UI_FwProbe"));
  EXPECT_TRUE(log->Contains(
      LogType::Error,
      "HideView出错!  ViewID:" + std::to_string(Id("UI_FwProbe")) + "  Error:close broke"));
}

}  // namespace
}  // namespace uifw_test
