/*
 * Checks UIManager's own rules: id numbering, start-up in batches, the layer a view is placed
 * under, the veto on showing, counted locks, hiding everything and the closing of the wait screen.
 * Most tests load the probe pack, initialise the UI and open screens through the fixture's Open,
 * then inspect the scene tree, the colours or the log. Ids and registries belong to the world, so
 * exact numbers hold only because a test starts from a fresh one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "framework/bus/msg_manager.h"
#include "probe_screens.h"
#include "ui/framework/child_panel_base.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/vm_bind.h"
#include "ui_framework_fixture.h"

namespace uifw_test {
namespace {

using engine::LogType;

class UIManagerTest : public UIFrameworkTest {
 protected:
  // Shows a probe-pack screen and runs frames until its view is open.
  H_UIFramework::ViewBase* Open(const std::string& name, int param = 0) {
    // The view appears some frames after the request, hence the wait. A screen that never opens is
    // not reported here, so callers that use the view assert that it is not null.
    UIHelper::ShowView(name, param);
    world->RunUntil([&] { return UIManager::ViewIsShow(Id(name)); }, 10, kDt);
    return ViewOf(name);
  }
  // Builds the path from the bottom up by putting each parent's name in front, so the scene root
  // comes first, as in "UI_Root_UGUI/UI_Root/SafeArea/Layer 1".
  static std::string PathOf(engine::Transform* t) {
    std::string path = t->gameObject()->name();
    for (engine::Transform* p = t->parent(); p; p = p->parent())
      path = p->gameObject()->name() + "/" + path;
    return path;
  }
};

TEST_F(UIManagerTest, ViewAndNotificationIdsAreSeparateFirstUseCounters) {
  EXPECT_EQ(ViewID::GetViewID("UI_A"), 1000u);
  EXPECT_EQ(MsgManager::GetMsg("UI_A"), 1000u);  // the same name in the other numbering
  EXPECT_EQ(MsgManager::GetMsg("Msg_B"), 1001u);
  EXPECT_EQ(ViewID::GetViewID("UI_C"), 1001u);
  EXPECT_EQ(ViewID::GetViewID("UI_A"), 1000u);
  EXPECT_EQ(ViewID::GetViewID(""), 1002u);  // any name gets an id, the empty one too
  EXPECT_EQ(ViewID::GetViewName(1001), "UI_C");
  EXPECT_EQ(ViewID::GetViewName(999), "None View Name");
  // A new world starts the numbering again: UI_C had 1001 as the second name and now gets 1000 as
  // the first.
  RestartWorld();
  EXPECT_EQ(ViewID::GetViewID("UI_C"), 1000u);
}

TEST_F(UIManagerTest, InitUICreatesManagersOverThreeFramesThenFillsTheLayers) {
  const size_t managers = H_UIFramework::VMBind::GetManagerList().size();
  // One manager is made at the start and 24 in the first frame, 25 together, so a 26th is needed
  // to force a further frame.
  ASSERT_GE(managers, 26u);  // the pacing managers of these tests make a third frame
  int raised = 0;
  // Subscribed before start-up begins, since the event is raised once, on completion.
  UIManager::OnInit() += H_Action<>([&] { ++raised; });
  auto& registry = UIManager::Instance().managerDic;

  // The coroutine runs up to its first yield inside this call, so one manager exists before any
  // frame is stepped.
  GameTools::StartToolCoroutine(UIManager::Init_UI());
  EXPECT_EQ(registry.size(), 1u);
  Frames(1);
  EXPECT_EQ(registry.size(), 25u);
  EXPECT_FALSE(UIManager::inited());
  EXPECT_TRUE(UIManager::Instance().rootLayer.empty());
  // 24 more each frame until all are made, then the root and its layers.
  size_t made = 25;
  for (int frame = 0; !UIManager::inited(); ++frame) {
    ASSERT_LT(frame, 10) << "the start-up never finishes";
    Frames(1);
    // The last batch may be short, so the expected size is capped. With 30 managers the registry
    // would hold 1, then 25, then 30 rather than 49.
    made = std::min(made + 24, managers);
    EXPECT_EQ(registry.size(), made);
  }
  EXPECT_EQ(registry.size(), managers);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(registry.count(Id("_Template_")));

  // Twenty entries are ten layers under each of the two roots. Numbers from 100 up address
  // UI_Root_O, so 109 is its layer 9, while 10 falls in the gap between the ranges and throws.
  EXPECT_EQ(UIManager::Instance().rootLayer.size(), 20u);
  EXPECT_EQ(PathOf(UIManager::GetRoot(0)), "UI_Root_UGUI/UI_Root/SafeArea/Layer 0");
  EXPECT_EQ(PathOf(UIManager::GetRoot()), "UI_Root_UGUI/UI_Root/SafeArea/Layer 1");
  EXPECT_EQ(PathOf(UIManager::GetRoot(109)), "UI_Root_UGUI/UI_Root_O/SafeArea/Layer 9");
  EXPECT_THROW(UIManager::GetRoot(10), std::out_of_range);
  EXPECT_FALSE(UIManager::worldSpaceUI());
  EXPECT_EQ(UIManager::GetRootCanvas()->gameObject()->name(), "UI_Root");
}

struct LayerCase {
  bool rootHasO;
  int layer;  // 0: left unset
  const char* parent;
  friend void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.parent; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class ViewLayerTest : public UIManagerTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(ViewLayerTest, ViewLandsUnderItsLayerRoot) {
  const LayerCase& c = GetParam();
  UseProbePack();
  if (!c.rootHasO) {
    // A root already in the scene is used as it is.
    auto* root = engine::GameObject::New("UI_Root_UGUI");
    // This root has no UI_Root_O, only UI_Root with its ten layers. It must be in the scene before
    // InitUI, which looks for an existing root.
    auto* uiRoot = engine::GameObject::New("UI_Root");
    uiRoot->transform()->SetParent(root->transform(), false);
    auto* safe = engine::GameObject::New("SafeArea");
    safe->transform()->SetParent(uiRoot->transform(), false);
    for (int k = 0; k < 10; ++k)
      engine::GameObject::New("Layer " + std::to_string(k))
          ->transform()
          ->SetParent(safe->transform(), false);
  }
  InitUI();
  // Set before the view is opened, because the layer decides which parent the view gets.
  if (c.layer) UIManager::Instance().SetViewLayer("UI_FwPlain", c.layer);
  auto* view = Open("UI_FwPlain");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(PathOf(view->transform()->parent()), c.parent);
}

// The last row is the fallback: without UI_Root_O, layer 105 ends up on layer 5 of the ordinary
// root, 105 less 100.
INSTANTIATE_TEST_SUITE_P(
    Layers, ViewLayerTest,
    ::testing::Values(LayerCase{true, 0, "UI_Root_UGUI/UI_Root/SafeArea/Layer 1"},
                      LayerCase{true, 105, "UI_Root_UGUI/UI_Root_O/SafeArea/Layer 5"},
                      LayerCase{true, 4, "UI_Root_UGUI/UI_Root/SafeArea/Layer 4"},
                      LayerCase{false, 105, "UI_Root_UGUI/UI_Root/SafeArea/Layer 5"}));

TEST_F(UIManagerTest, UnregisteredIdsAreLoggedOnceAndTheVetoIsSilent) {
  InitUI();
  log->Clear();
  UIHelper::ShowView("UI_Nobody", 1);
  EXPECT_EQ(log->Count(LogType::Error), 1);
  EXPECT_TRUE(log->Contains(
      LogType::Error, "尝试根据ID获取UI失败,此UIID仍未注册:" + std::to_string(Id("UI_Nobody")) +
                          " ViewName:UI_Nobody"));
  EXPECT_FALSE(UIHelper::IsShow("UI_Nobody"));

  log->Clear();
  // With the veto in place the same unregistered name logs nothing, so the veto is asked before
  // the id is looked up.
  UIManager::CanShowViewCallBack() = H_ActionR<bool, uint32_t>([](uint32_t) { return false; });
  UIHelper::ShowView("UI_Nobody", 1);
  EXPECT_TRUE(log->Entries().empty());

  // A registered screen never created: a hide does nothing and says nothing.
  UIHelper::HideView("UI_Test");
  EXPECT_TRUE(log->Entries().empty());
  EXPECT_TRUE(UIHelper::ViewIsLoad("UI_Test"));
  EXPECT_FALSE(UIHelper::ViewIsLoad("UI_Nobody"));
}

TEST_F(UIManagerTest, LocksCountPerViewAndDimExactlyTheRaycastGraphics) {
  UseProbePack();
  InitUI();
  auto* view = Open("UI_FwProbe");
  ASSERT_NE(view, nullptr);
  auto* bg = view->F<engine::Image>("BG");
  auto* deco = view->F<engine::Image>("Deco");
  auto* widget = view->F<UIWidgetBase>("PanelA/WidgetA1");
  const uint32_t id = Id("UI_FwProbe");
  auto expectBg = [&](float r, float g, float b, bool raycast) {
    EXPECT_FLOAT_EQ(bg->color().r, r);
    EXPECT_FLOAT_EQ(bg->color().g, g);
    EXPECT_FLOAT_EQ(bg->color().b, b);
    EXPECT_FLOAT_EQ(bg->color().a, 1.0f);
    EXPECT_EQ(bg->raycastTarget(), raycast);
  };

  // Locks are counted but the dimming is applied once: after two locks red is 0.5 - 0.2 = 0.3, not
  // 0.1. Only the second unlock restores the colours and enables the widget again.
  UIManager::LockControl(id);
  UIManager::LockControl(id);
  expectBg(0.3f, 0.4f, 0.5f, false);
  EXPECT_FALSE(widget->IsEnable);
  UIManager::UnLockControl(id);
  expectBg(0.3f, 0.4f, 0.5f, false);  // still locked once
  UIManager::UnLockControl(id);
  expectBg(0.5f, 0.6f, 0.7f, true);
  EXPECT_TRUE(widget->IsEnable);
  EXPECT_TRUE(view->IsEnable);
  // Surplus unlocks must neither brighten the image nor push the count below zero. The latter
  // would show further down, where a single lock has to dim BG again.
  UIManager::UnLockControl(id);
  UIManager::UnLockControl(Id("UI_FwPlain"));  // never locked
  expectBg(0.5f, 0.6f, 0.7f, true);
  // Not a raycast target when the view was made: neither dimmed nor switched.
  EXPECT_FLOAT_EQ(deco->color().r, 1.0f);
  EXPECT_FALSE(deco->raycastTarget());

  Open("UI_FwPlain");
  // With nullptr no view is spared. The returned ids are the views this call locked, and handing
  // the same list to UnLockControl releases exactly those.
  std::vector<uint32_t> locked = UIManager::LockOtherControl(nullptr);
  EXPECT_EQ(locked, (std::vector<uint32_t>{id, Id("UI_FwPlain")}));
  expectBg(0.3f, 0.4f, 0.5f, false);
  UIManager::UnLockControl(locked);
  expectBg(0.5f, 0.6f, 0.7f, true);

  // Dimming below 0 is not clamped, so unlocking gives the colour back exactly.
  bg->set_color({0.1f, 0.15f, 0.7f, 1.0f});
  // Red becomes 0.1 - 0.2 = -0.1. Clamped to 0 it would come back as 0.2 after the unlock instead
  // of 0.1.
  UIManager::LockControl(id);
  expectBg(-0.1f, -0.05f, 0.5f, false);
  UIManager::UnLockControl(id);
  expectBg(0.1f, 0.15f, 0.7f, true);
}

TEST_F(UIManagerTest, HideAllSparesTheIgnoredViewAndReorderingRaisesTheShownView) {
  UseProbePack();
  InitUI();
  auto* probe = Open("UI_FwProbe");
  auto* plain = Open("UI_FwPlain");
  ASSERT_TRUE(probe && plain);
  // The last sibling is drawn on top, so being at childCount - 1 means lying above the other views
  // of the layer.
  EXPECT_EQ(plain->transform()->GetSiblingIndex(), plain->transform()->parent()->childCount() - 1);
  Open("UI_FwProbe");  // shown again: drawn above the others of its layer
  EXPECT_EQ(probe->transform()->GetSiblingIndex(), probe->transform()->parent()->childCount() - 1);

  // The argument names the view to keep open; without one, as below, every shown view is hidden.
  UIHelper::ClearAllUI("UI_FwPlain");
  EXPECT_FALSE(UIHelper::IsShow("UI_FwProbe"));
  EXPECT_TRUE(UIHelper::IsShow("UI_FwPlain"));
  UIHelper::ClearAllUI();
  EXPECT_FALSE(UIHelper::IsShow("UI_FwPlain"));
  // No hide may be left waiting after the two sweeps.
  EXPECT_TRUE(UIManager::hideList().empty());
}

TEST_F(UIManagerTest, OpeningAnyScreenButTheWaitScreenClosesTheWaitPanel) {
  UseProbePack();
  InitUI();
  int hides = 0;
  UIManager::HideWaitCallBack() += H_Action<>([&] { ++hides; });
  // Opening the wait screen itself must not raise the event, or it would close as soon as it was
  // shown.
  Open("UI_Wait");
  ASSERT_TRUE(UIHelper::IsShow("UI_Wait"));
  EXPECT_EQ(hides, 0);
  Open("UI_FwPlain");
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(UIHelper::IsShow("UI_Wait"));
}

}  // namespace
}  // namespace uifw_test
