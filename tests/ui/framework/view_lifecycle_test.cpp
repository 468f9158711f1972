/*
 * Follows a view through its life: a show, creation over several frames, a hide at once or after a
 * delay, release, creation again, and creations that fail. The tests drive it through UIHelper,
 * move time on frame by frame and compare the notes that the probe screens leave in a shared
 * journal with the expected order. Notes pile up, so tests often clear the journal just before the
 * step they measure. The parameterised suites build on the same fixture, so a case starts with a
 * newly built UI.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "framework/bus/gate.h"
#include "framework/resources/instance_helper.h"
#include "probe_screens.h"
#include "ui/framework/h_ui_tools.h"
#include "ui/framework/hosted_routine.h"
#include "ui/framework/ui_helper.h"
#include "ui_framework_fixture.h"

namespace uifw_test {
namespace {

using engine::LogType;
using testing_support::Note;
using Lines = std::vector<std::string>;

class ViewLifecycleTest : public UIFrameworkTest {
 protected:
  void SetUp() override {
    UIFrameworkTest::SetUp();
    UseProbePack();
    InitUI();
  }
  // Runs the world until the view counts as shown or the time limit ends, then returns whatever
  // view the manager has.
  ProbeView* OpenProbe(int param = 0) {
    UIHelper::ShowView(ProbeManager::kViewName, param);
    world->RunUntil([] { return UIManager::ViewIsShow(Id(ProbeManager::kViewName)); }, 10, kDt);
    return ViewOf<ProbeView>(ProbeManager::kViewName);
  }
  // Notes the view's callback tables and the facade's view-close callbacks.
  void Watch(ProbeView* view) {
    // Each registration notes a line of its own, so the order of firing can be read from the
    // journal. The first two belong to this view object, the third to the view's name.
    view->RegisterOnCloseEvent(H_Action<>([] { Note("close-table"); }));
    view->RegisterOnHideEvent(H_Action<>([] { Note("hide-table"); }));
    UIHelper::RegisterViewClose(ProbeManager::kViewName, H_Action<>([] { Note("view-close"); }));
  }
  // The journal lines of the hide steps, forgotten once read.
  Lines HideSteps() {
    // Reading empties the journal, which lets a test call this twice and split the steps done at
    // once from those after a delay. The deactivate line is matched by prefix because its ending,
    // keep or release, differs.
    Lines out;
    for (const std::string& line : Noted())
      if (line == "close-table" || line == "hide-table" || line == "view-close" ||
          line.rfind("view.deactivate", 0) == 0 || line == "view.close" ||
          line == "manager.unload" || line == "view.destroyed")
        out.push_back(line);
    ClearJournal();
    return out;
  }
  int InitCount() const {
    // Noted() matches part of a line, so "view.init" also finds "view.inited". One creation that
    // ran to its end gives 2 - 1 = 1.
    return static_cast<int>(Noted("view.init").size()) -
           static_cast<int>(Noted("view.inited").size());
  }
};

TEST_F(ViewLifecycleTest, ASecondShowDuringCreationKeepsTheFirstParameter) {
  UIHelper::ShowView(ProbeManager::kViewName, 3);
  // The view is still loading, so this show is skipped with a log line and its 5 is lost.
  UIHelper::ShowView(ProbeManager::kViewName, 5);
  EXPECT_TRUE(log->Contains(LogType::Info, "加载中! 跳过显示:uifw_test.ProbeView"));
  Frames(4);
  EXPECT_EQ(Noted("view.open"), Lines{"view.open:3"});
  EXPECT_EQ(InitCount(), 1);
  // A panel's widgets get OnInit from the panel, before the view's; then the view's panels and
  // its own widgets (the duplicate-named panel gets none).
  EXPECT_EQ(Noted("nInit"), (Lines{"widget.onInit:WidgetA1", "widget.onInit:WidgetA2",
                                   "view.onInit", "panel.onInit:PanelA", "panel.onInit:PanelB",
                                   "panel.onInit:PanelC", "widget.onInit:WidgetTop"}));
}

struct PreloadCase {
  int earlierShow;  // -1: none
  int expected;
  friend void PrintTo(const PreloadCase& c, std::ostream* os) { *os << c.earlierShow; }
};
class PreloadThenShowTest : public ViewLifecycleTest,
                            public ::testing::WithParamInterface<PreloadCase> {};

// A show during a preload is skipped, so its 9 never arrives and the view opens with what the
// manager last stored. After an earlier show with 4 that is 4, even though that view was released;
// with no earlier show it is 0.
TEST_P(PreloadThenShowTest, OpensWithTheLastEarlierShowsParameter) {
  if (GetParam().earlierShow >= 0) {
    OpenProbe(GetParam().earlierShow);
    // Released, so the preload below has to create a new view while the manager lives on.
    UIHelper::HideView(ProbeManager::kViewName, true);
    Frames(1);
    ASSERT_EQ(ViewOf(ProbeManager::kViewName), nullptr);
  }
  ClearJournal();
  UIHelper::PreLoadView(ProbeManager::kViewName);
  UIHelper::ShowView(ProbeManager::kViewName, 9);  // not kept
  Frames(4);
  EXPECT_EQ(Noted("view.open"), Lines{"view.open:" + std::to_string(GetParam().expected)});
}

INSTANTIATE_TEST_SUITE_P(Parameters, PreloadThenShowTest,
                         ::testing::Values(PreloadCase{-1, 0}, PreloadCase{4, 4}));

struct HideCase {
  const char* name;
  float delay;
  bool release;
  // The steps already noted when HideView returns, before another frame runs.
  Lines atOnce;
  Lines afterDelay;  // and after the end of that frame
  friend void PrintTo(const HideCase& c, std::ostream* os) { *os << c.name; }
};
class HideOrderTest : public ViewLifecycleTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HideOrderTest, StepsRunInTheirOrder) {
  const HideCase& c = GetParam();
  ProbeView* view = OpenProbe();
  ASSERT_NE(view, nullptr);
  view->delayHideUITime = c.delay;
  Watch(view);
  ClearJournal();
  UIHelper::HideView(ProbeManager::kViewName, c.release);
  // The view stops counting as shown at once, even when its deactivation is still waiting.
  EXPECT_FALSE(UIHelper::IsShow(ProbeManager::kViewName));
  EXPECT_EQ(HideSteps(), c.atOnce);
  Frames(3);  // 0.375 s: past the 0.25 s delay
  EXPECT_EQ(HideSteps(), c.afterDelay);
  // ViewIsLoad reads true here after a release and false for a view that is kept.
  EXPECT_EQ(UIHelper::ViewIsLoad(ProbeManager::kViewName), c.release);
  // A kept view is hidden without being switched off: its panel moves to the undisplayed layer and
  // its alpha drops to 0, while its object stays active.
  if (!c.release) {
    EXPECT_EQ(view->GetPanel()->gameObject()->layer(), H_UITools::IgnoreDisplayLayer());
    EXPECT_FLOAT_EQ(view->GetCanvasGroup()->alpha(), 0.0f);
    EXPECT_TRUE(view->gameObject()->activeSelf());
  }
}

// With a delay the close callbacks run at once and the deactivation follows later; without one the
// deactivation comes first. In the immediate release the view's destruction is still noted only
// after the call, once frames have run.
const Lines kClose = {"close-table", "view-close", "view.close"};
INSTANTIATE_TEST_SUITE_P(
    Orders, HideOrderTest,
    ::testing::Values(
        HideCase{"Now",
                 0,
                 false,
                 {"view.deactivate:keep", "hide-table", "close-table", "view-close", "view.close"},
                 {}},
        HideCase{"NowRelease",
                 0,
                 true,
                 {"view.deactivate:release", "hide-table", "manager.unload", "close-table",
                  "view-close", "view.close"},
                 {"view.destroyed"}},
        HideCase{"Delayed", 0.25f, false, kClose, {"view.deactivate:keep", "hide-table"}},
        HideCase{"DelayedRelease",
                 0.25f,
                 true,
                 kClose,
                 {"view.deactivate:release", "hide-table", "manager.unload", "view.destroyed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewLifecycleTest, AShowWithinTheHideDelayCancelsTheDeactivate) {
  ProbeView* view = OpenProbe();
  view->delayHideUITime = 0.3f;
  Watch(view);
  UIHelper::HideView(ProbeManager::kViewName);
  // 0.125 s of the 0.3 s delay has passed when the view is shown again.
  Frames(1);
  UIHelper::ShowView(ProbeManager::kViewName, 2);
  // Brings the time since the hide to 0.625 s, so a deactivation that had not been cancelled would
  // have been noted by now.
  Frames(4);
  EXPECT_TRUE(Noted("hide-table").empty());
  EXPECT_TRUE(UIHelper::IsShow(ProbeManager::kViewName));
  EXPECT_EQ(view->GetPanel()->gameObject()->layer(), H_UITools::UILayer());
  EXPECT_FLOAT_EQ(view->GetCanvasGroup()->alpha(), 1.0f);
}

TEST_F(ViewLifecycleTest, ASecondHideWithinTheDelayRestartsItAndKeepsTheFirstRelease) {
  ProbeView* view = OpenProbe();
  view->delayHideUITime = 0.25f;
  UIHelper::HideView(ProbeManager::kViewName, false);
  Frames(1);
  // Comes 0.125 s into the first delay and starts the 0.25 s anew. The first delay would have
  // ended one frame later, which is where the empty check below looks.
  UIHelper::HideView(ProbeManager::kViewName, true);
  ClearJournal();
  Frames(1);
  EXPECT_TRUE(Noted("view.deactivate").empty());  // 0.125 s since the restart
  Frames(2);
  // Now 0.375 s after the restart. "keep" shows that the first call's false still holds and the
  // second call's true was not taken over.
  EXPECT_EQ(Noted("view.deactivate"), Lines{"view.deactivate:keep"});
  EXPECT_NE(ViewOf(ProbeManager::kViewName), nullptr);
}

TEST_F(ViewLifecycleTest, AHideDuringCreationEndsItHidden) {
  UIHelper::ShowView(ProbeManager::kViewName, 1);
  UIHelper::HideView(ProbeManager::kViewName);  // before the view's object exists
  Frames(4);
  // The hide does not stop the creation: the view is finished and kept, but never opened.
  EXPECT_NE(ViewOf(ProbeManager::kViewName), nullptr);
  EXPECT_TRUE(Noted("view.open").empty());
  EXPECT_FALSE(UIHelper::IsShow(ProbeManager::kViewName));
  // Were this left set, later shows would be skipped as still loading.
  EXPECT_FALSE(ManagerOf<ProbeManager>(ProbeManager::kViewName)->isLoading);
}

TEST_F(ViewLifecycleTest, ARecreatedViewKeepsReceivingItsNotifications) {
  UIHelper::ShowView(PlainManager::kViewName);
  Frames(3);
  auto* first = ViewOf<PlainView>(PlainManager::kViewName);
  ASSERT_NE(first, nullptr);
  // A second view of the screen initialised while the first is still alive.
  auto* second = InstanceHelper::InstantiateGameObjSync<PlainView>("UI/UI_FwPlain/UI_FwPlain");
  ASSERT_NE(second, nullptr);
  bool finished = false;
  // The second view is initialised by hand with the same manager and id as the first, so both
  // claim one binding. The routine writes to the local flag, and the assert right after requires
  // that it finished without waiting for a frame.
  GameTools::StartToolCoroutine(H_UIFramework::RunHosted(
      second,
      second->Init(ManagerOf<PlainManager>(PlainManager::kViewName), Id(PlainManager::kViewName)),
      &finished));
  ASSERT_TRUE(finished);
  // The instance id in the line tells which of the two views answered.
  const std::string secondLine = "plain.void:" + std::to_string(second->GetInstanceID());
  ClearJournal();
  UIHelper::SendMVCMsg("Fw_Msg");
  // The later initialisation took over the binding, so the first view is silent though still
  // alive.
  EXPECT_EQ(Noted("plain."), Lines{secondLine});
  // The end of the first view must not remove the binding that its successor now holds under the
  // same id.
  engine::Object::Destroy(first->gameObject());
  Frames(1);
  ClearJournal();
  UIHelper::SendMVCMsg("Fw_Msg");
  EXPECT_EQ(Noted("plain."), Lines{secondLine});
}

struct FailureCase {
  const char* name;
  const char* viewName;
  std::string error;
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};
class FailingCreationTest : public ViewLifecycleTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailingCreationTest, EndsTheCreationLeavesNothingAndTriesAgainLater) {
  const FailureCase& c = GetParam();
  // Switched on in all four cases, but only the ThrowInInit case expects its error; the others
  // fail for reasons of their own.
  Switches().throwInInit = true;
  const uint32_t id = Id(c.viewName);
  // Counted before the show, so that a half-made view left on the layer would show up as an extra
  // child.
  const int layerChildren = UIManager::GetRoot()->childCount();
  UIHelper::ShowView(c.viewName, 1);
  Frames(3);
  EXPECT_EQ(log->Count(LogType::Error) > 0, true);
  EXPECT_TRUE(log->Contains(LogType::Error, c.error)) << c.error;
  // The manager stays registered after the failure, and that is what makes a second try possible.
  auto* vm = UIManager::Instance().managerDic.at(id);
  EXPECT_FALSE(dynamic_cast<H_UIFramework::ViewMBaseCore*>(vm)->isLoading);
  EXPECT_EQ(vm->GetView(id), nullptr);
  EXPECT_FALSE(UIHelper::IsShow(c.viewName));
  EXPECT_FALSE(Gate::Instance().HasMediator(id));
  EXPECT_EQ(UIManager::GetRoot()->childCount(), layerChildren);  // the half-made view is gone

  // A later show tries again: with the fault fixed it opens.
  Switches().throwInInit = false;
  // Replaces the layer key 42, which the bad-layer error names, with one that exists.
  UIManager::Instance().SetViewLayer(BadLayerManager::kViewName, 1);
  // Cleared so that an error found below can only come from the second try.
  log->Clear();
  UIHelper::ShowView(c.viewName, 2);
  Frames(3);
  // The switch and the layer could be put right; a missing template or view component still fails
  // with the same error.
  const bool fixable = std::string(c.viewName) == ThrowingManager::kViewName ||
                       std::string(c.viewName) == BadLayerManager::kViewName;
  EXPECT_EQ(UIHelper::IsShow(c.viewName), fixable);
  if (!fixable) {
    EXPECT_TRUE(log->Contains(LogType::Error, c.error));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailingCreationTest,
    ::testing::Values(
        FailureCase{"MissingTemplate", MissingTemplateManager::kViewName,
                    "无法获取UI/UI_FwMissing/Nothing资源"},
        FailureCase{"BadLayerKey", BadLayerManager::kViewName,
                    "无法得到UI模块---->>>:UI/UI_FwPlain/UI_FwPlain  Error:The UI layer key 42 is "
                    "not present."},
        FailureCase{"NoViewComponent", NoViewManager::kViewName,
                    "无法获取uifw_test.PlainView脚本,请检查该View:UI/UI_FwNoView/UI_FwNoView"},
        FailureCase{"ThrowInInit", ThrowingManager::kViewName,
                    "无法得到UI模块---->>>:UI/UI_FwPlain/UI_FwPlain  Error:init broke"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace uifw_test
