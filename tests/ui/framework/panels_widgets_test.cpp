/*
 * Drives one probe screen through opening, closing, panel stacking and widget switching, and
 * checks the order of events in the journal that the probes and the registered callbacks write to.
 * Set-up opens the screen before each test body, so the journal already holds the opening's lines
 * when a test begins. Steps that run after a delay are checked by advancing frames, with one check
 * before the delay is over and one after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/rect_mask_2d.h"
#include "probe_screens.h"
#include "ui/framework/h_ui_tools.h"
#include "ui/framework/hot_components.h"
#include "ui/framework/ui_event_helper.h"
#include "ui/framework/ui_helper.h"
#include "ui_framework_fixture.h"

namespace uifw_test {
namespace {

using testing_support::Note;
using Lines = std::vector<std::string>;

class PanelsWidgetsTest : public UIFrameworkTest {
 protected:
  // The order is fixed: templates go in before the UI starts, and callbacks are registered before
  // ShowView, because the first test looks for the opening's own callback lines.
  void SetUp() override {
    UIFrameworkTest::SetUp();
    UseProbePack();
    InitUI();
    UIHelper::RegisterWidgetOpen(ProbeManager::kViewName, H_Action<std::string>([](std::string n) {
                                   Note("cb.widget-open:" + n);
                                 }));
    UIHelper::RegisterWidgetClose(ProbeManager::kViewName, H_Action<std::string>([](std::string n) {
                                    Note("cb.widget-close:" + n);
                                  }));
    UIHelper::RegisterWidgetHide(ProbeManager::kViewName, H_Action<std::string>([](std::string n) {
                                   Note("cb.widget-hide:" + n);
                                 }));
    UIHelper::RegisterPanelOpen(ProbeManager::kViewName, H_Action<std::string>([](std::string n) {
                                  Note("cb.panel-open:" + n);
                                }));
    UIHelper::RegisterPanelClose(ProbeManager::kViewName, H_Action<std::string>([](std::string n) {
                                   Note("cb.panel-close:" + n);
                                 }));
    UIHelper::ShowView(ProbeManager::kViewName);
    // The view is created over several frames, so it can be fetched only after these have passed.
    Frames(3);
    view = ViewOf<ProbeView>(ProbeManager::kViewName);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use view without
    // checking it.
    ASSERT_NE(view, nullptr);
  }
  ProbePanel* Panel(const std::string& name) {
    // Gives null both for an unknown name and for a panel of another type.
    return dynamic_cast<ProbePanel*>(view->GetChildPanel(name));
  }
  // The path runs from the view's root, so a widget inside a panel needs the panel's name in
  // front, as in PanelA/WidgetA1.
  ProbeWidget* Widget(const std::string& path) { return view->F<ProbeWidget>(path); }
  // Journal lines starting with `prefix`, forgotten once read.
  Lines Take(const std::string& prefix) {
    // The whole journal is cleared, including lines that did not match. Two calls in a row with
    // different prefixes therefore do not share the same events.
    Lines out;
    for (const std::string& line : Noted())
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    ClearJournal();
    return out;
  }
  ProbeView* view = nullptr;
};

// Follows three widgets: A1, which opens with its panel, A2, which stays off, and WidgetTop, which
// belongs to the view itself.
TEST_F(PanelsWidgetsTest, WidgetsFollowTheirPanelAndViewOnOpenAndClose) {
  // The open activated the widgets marked for it, and the view-level one shows.
  Lines opened = Take("");
  EXPECT_NE(std::find(opened.begin(), opened.end(), "widget.active:WidgetA1"), opened.end());
  EXPECT_EQ(std::find(opened.begin(), opened.end(), "widget.active:WidgetA2"), opened.end());
  EXPECT_NE(std::find(opened.begin(), opened.end(), "cb.panel-open:PanelA"), opened.end());
  EXPECT_NE(std::find(opened.begin(), opened.end(), "cb.widget-open:WidgetTop"), opened.end());
  ProbeWidget* top = Widget("WidgetTop");
  EXPECT_TRUE(top->isActive);
  EXPECT_FLOAT_EQ(top->canvasGroup->alpha(), 1.0f);
  EXPECT_FALSE(Widget("PanelA/WidgetA2")->isActive);

  UIHelper::HideView(ProbeManager::kViewName);
  Lines closed = Take("");
  // Counts exact lines, so an event that fired twice fails as clearly as one that never came.
  auto count = [&](const std::string& line) {
    return std::count(closed.begin(), closed.end(), line);
  };
  EXPECT_EQ(count("widget.deactivate:WidgetA1"), 1);
  EXPECT_EQ(count("cb.widget-close:WidgetA1"), 1);
  EXPECT_EQ(count("widget.deactivate:WidgetA2"), 0);  // inactive: left alone
  EXPECT_EQ(count("cb.panel-close:PanelA"), 1);
  EXPECT_EQ(count("widget.deactivate:WidgetTop"), 1);
  // Deactivation is immediate but hiding waits, so right after the close the widget is still fully
  // drawn.
  EXPECT_EQ(count("widget.hide:WidgetTop"), 0);  // after its 0.25 s delay
  EXPECT_FLOAT_EQ(top->canvasGroup->alpha(), 1.0f);
  Frames(3);
  // Comparing the complete list also shows that no other widget hid during these frames.
  EXPECT_EQ(Take("widget.hide"), Lines{"widget.hide:WidgetTop"});
  EXPECT_FLOAT_EQ(top->canvasGroup->alpha(), 0.0f);
  // In a canvas group alpha 0 alone does not stop clicks, so raycast blocking has to be switched
  // off as well.
  EXPECT_FALSE(top->canvasGroup->blocksRaycasts());
}

TEST_F(PanelsWidgetsTest, ReactivatingWithinTheHideDelayCancelsTheHide) {
  ProbeWidget* top = Widget("WidgetTop");
  int hides = 0;
  top->RegisterOnHideEvent(H_Action<>([&] { ++hides; }));
  UIHelper::DeactivateWidgetForView(ProbeManager::kViewName, "WidgetTop");
  EXPECT_FALSE(top->isActive);
  // One frame keeps the reactivation inside the hide delay. The four frames after it go past the
  // moment when the pending hide would have run.
  Frames(1);
  UIHelper::ActiveWidgetForView(ProbeManager::kViewName, "WidgetTop");
  Frames(4);
  EXPECT_EQ(hides, 0);
  EXPECT_TRUE(top->isActive);
  EXPECT_FLOAT_EQ(top->canvasGroup->alpha(), 1.0f);

  // An inactive widget deactivated again still runs its deactivate steps.
  ClearJournal();
  ProbeWidget* a2 = Widget("PanelA/WidgetA2");
  // Closing the view skips inactive widgets, but this direct call does not check the state, so the
  // event line is written although A2 was never on.
  UIHelper::DeactivateWidgetForPlanel(ProbeManager::kViewName, "PanelA", "WidgetA2");
  EXPECT_EQ(Take("widget.deactivate"), Lines{"widget.deactivate:WidgetA2"});
  UIHelper::ActiveWidgetForPlanel(ProbeManager::kViewName, "PanelA", "WidgetA2");
  EXPECT_TRUE(a2->isActive);
  UIHelper::ActiveWidgetForPlanel(ProbeManager::kViewName, "NoPanel", "WidgetA2");  // nothing
}

// Traces the stack by its events. A, B and C are pushed, B is hidden while under C, and hiding C
// then has to bring A back on top and not B.
TEST_F(PanelsWidgetsTest, ThePanelStackPushesCoversAndPopsPastHiddenPanels) {
  ProbePanel* a = Panel("PanelA");
  ProbePanel* b = Panel("PanelB");
  ProbePanel* c = Panel("PanelC");
  // The panel is switched off beforehand so that the UI layer seen after ShowPanel is the work of
  // the push.
  H_UITools::ActiveUI(a->GetPanel(), false);
  ClearJournal();
  a->ShowPanel();
  EXPECT_TRUE(a->InStack);
  EXPECT_EQ(a->gameObject()->layer(), H_UITools::UILayer());
  b->ShowPanel();
  EXPECT_EQ(Take("panel."), (Lines{"panel.top:PanelA", "panel.cover:PanelA", "panel.top:PanelB"}));
  EXPECT_EQ(view->Peek(), b);
  // Later siblings are drawn over earlier ones in a canvas, so the top panel has to be the last
  // child.
  EXPECT_EQ(b->transform()->GetSiblingIndex(), view->transform()->childCount() - 1);

  // A panel hidden while covered gets its pop event and leaves the top where it is.
  c->ShowPanel();
  b->HidePanel();
  // B's pop comes without a new top event, because C was on top before and still is.
  EXPECT_EQ(Take("panel."), (Lines{"panel.cover:PanelB", "panel.top:PanelC", "panel.pop:PanelB"}));
  EXPECT_EQ(view->Peek(), c);
  c->HidePanel();
  EXPECT_EQ(Take("panel."), (Lines{"panel.pop:PanelC", "panel.top:PanelA"}));
  EXPECT_EQ(view->Peek(), a);

  // Pushed while on top: covered, then on top again, and in the stack twice.
  a->ShowPanel();
  EXPECT_EQ(Take("panel."), (Lines{"panel.cover:PanelA", "panel.top:PanelA"}));
  // The two entries left by the repeated push come off one at a time, and after that an empty
  // stack answers null instead of failing.
  EXPECT_EQ(view->Pop(), a);
  EXPECT_EQ(view->Pop(), a);
  EXPECT_EQ(view->Pop(), nullptr);
  EXPECT_EQ(view->Peek(), nullptr);
}

// The layer is set by hand to the non-display one, and it must still be there after ShowPanel.
// Being pushed and raising the open event do not depend on the layer change.
TEST_F(PanelsWidgetsTest, APanelWithoutACachedCanvasIsPushedWithoutALayerChange) {
  ProbePanel* c = Panel("PanelC");
  c->gameObject()->set_layer(H_UITools::IgnoreDisplayLayer());
  int opens = 0;
  c->RegisterOnOpenEvent(H_Action<>([&] { ++opens; }));
  c->ShowPanel();
  EXPECT_TRUE(c->InStack);
  EXPECT_EQ(view->Peek(), c);
  EXPECT_EQ(c->gameObject()->layer(), H_UITools::IgnoreDisplayLayer());
  EXPECT_EQ(opens, 1);
  // An unknown panel name is reported at info level and otherwise ignored.
  view->ShowPanel("NoSuchPanel");
  EXPECT_TRUE(log->Contains(engine::LogType::Info,
                            "无法获取ChildPanel:NoSuchPanel form View:uifw_test.ProbeView"));
}

// The helper binds to the nearest owner, here the widget, so showing the panel leaves its open
// count at 0. Only the widget's own switching moves the counters.
TEST_F(PanelsWidgetsTest, AnEventHelperInsideAWidgetFollowsTheWidgetOnly) {
  auto* helper = view->F<UIEventHelper>("PanelA/WidgetA1/Helper");
  EXPECT_EQ(helper->widgetBase.get(), Widget("PanelA/WidgetA1"));
  int opens = 0, closes = 0;
  helper->onUIOpen.AddListener(H_Action<>([&] { ++opens; }));
  helper->onUIClose.AddListener(H_Action<>([&] { ++closes; }));
  Panel("PanelA")->ShowPanel();
  EXPECT_EQ(opens, 0);
  view->DeactivateWidget("WidgetA1");  // registered with its panel, not the view
  EXPECT_TRUE(log->Contains(engine::LogType::Info,
                            "无法获取Widget:WidgetA1 form View:uifw_test.ProbeView"));
  // This call is the one that finds the widget. The close count of 1 below shows that the failed
  // attempt through the view raised nothing.
  Panel("PanelA")->DeactivateWidget("WidgetA1");
  Panel("PanelA")->ActiveWidget("WidgetA1");
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(opens, 1);
}

TEST_F(PanelsWidgetsTest, HotComponentsAreSwitchedWithTheirOwner) {
  auto* viewMask = view->F<engine::RectMask2D>("MaskV");
  auto* widgetMask = view->F<engine::RectMask2D>("WidgetTop/MaskW");
  EXPECT_TRUE(viewMask->enabled());
  EXPECT_TRUE(widgetMask->enabled());
  EXPECT_EQ(view->hotComponents->size(), 1u);  // the widget's mask belongs to the widget
  // Gives the view a hide delay, so that there is a pending switch-off for the next ShowView to
  // cancel.
  view->delayHideUITime = 0.25f;

  // Shown again within the delays: switching on cancels the pending switch-off.
  UIHelper::HideView(ProbeManager::kViewName);
  Frames(1);
  // Only one frame has passed, so both switch-offs are still waiting. The three frames after this
  // would let them run if they had not been cancelled.
  UIHelper::ShowView(ProbeManager::kViewName);
  Frames(3);
  EXPECT_TRUE(viewMask->enabled());
  EXPECT_TRUE(widgetMask->enabled());

  UIHelper::HideView(ProbeManager::kViewName);
  EXPECT_TRUE(viewMask->enabled());  // a close animation may still play
  EXPECT_TRUE(widgetMask->enabled());
  Frames(3);
  EXPECT_FALSE(viewMask->enabled());
  EXPECT_FALSE(widgetMask->enabled());
  UIHelper::ShowView(ProbeManager::kViewName);
  // Checked without advancing a frame: switching on is immediate, and only switching off is
  // delayed.
  EXPECT_TRUE(viewMask->enabled());
  EXPECT_TRUE(widgetMask->enabled());
}

// The counter is shared and may have moved already, so keys are compared with its value at the
// start: from 4, the two sets would be Hot5 and Hot6.
TEST_F(PanelsWidgetsTest, HotComponentSetsNumberTheirKeys) {
  const int before = HotComponents::InstanceIndex();
  HotComponents first;
  HotComponents second;
  EXPECT_EQ(first.key(), "Hot" + std::to_string(before + 1));
  EXPECT_EQ(second.key(), "Hot" + std::to_string(before + 2));
  first.ClearAll();
  first.SetActiveState(false);  // a cleared set switches nothing
  EXPECT_EQ(first.size(), 0u);
}

}  // namespace
}  // namespace uifw_test
