/*
 * Supplies the shared base for the UI framework tests: starting the UI, swapping the content for a
 * temporary pack, and finding managers and views by name. A test that needs the probe or demo
 * screens calls UseProbePack first and InitUI second, so that start-up already reads from the
 * pack. After that the lookups go from name to id, from id to manager and from manager to view,
 * each returning null when a step finds nothing.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/app_state.h"
#include "framework/tasks/game_tools.h"
#include "support/content_pack.h"
#include "support/engine_fixture.h"
#include "support/test_data_path.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_base.h"
#include "ui/framework/view_id.h"

namespace uifw_test {

inline constexpr double kDt = 0.125;  // exact in binary, so delays land on known frames

// A world with the UI framework initialised on the committed content, or on a throw-away pack
// that adds the probe screens' templates.
class UIFrameworkTest : public testing_support::EngineTest {
 protected:
  using UIManager = H_UIFramework::UIManager;

  void Frames(int n = 1) { Step(n, kDt); }

  // Starts Init_UI and runs frames until it has finished.
  void InitUI() {
    // Init_UI is a coroutine spread over several frames, so starting it is not enough: the world
    // has to be stepped until inited() turns true. The ASSERT macro returns from the enclosing
    // function on failure, which is why this helper returns void.
    GameTools::StartToolCoroutine(UIManager::Init_UI());
    ASSERT_TRUE(world->RunUntil([] { return UIManager::inited(); }, 10, kDt));
  }

  // The committed root plus the probe and demo templates, as the world's content.
  void UseProbePack() {
    // Taken from assetsRoot before the last line of this method redirects it; afterwards the same
    // expression would point into the pack.
    const std::filesystem::path committed =
        std::filesystem::path(engine::App().assetsRoot) / "Resources";
    // Has to be set before the first Write, which places its files relative to pack.
    pack = dataDir / "pack";
    Write("UI/Root/UI_Root_UGUI.prefab", Read(committed / "UI/Root/UI_Root_UGUI.prefab"));
    // The real wait screen: opening other screens closes it.
    Write("UI/UI_Wait/UI_Wait.prefab", Read(committed / "UI/UI_Wait/UI_Wait.prefab"));
    Write("UI/UI_FwProbe/UI_FwProbe.prefab", kProbeTemplate);
    Write("UI/UI_FwPlain/UI_FwPlain.prefab", R"({"name": "UI_FwPlain", "layer": "UI", "rect": {},
      "components": [{"type": "Canvas"}, {"type": "CanvasGroup"}, {"type": "uifw_test::PlainView"}]})");
    Write("UI/UI_Test/UI_Test.prefab", Read(TestDataPath("ui/UI_Test.prefab")));
    // A screen with a canvas but no view component.
    Write("UI/UI_FwNoView/UI_FwNoView.prefab",
          R"({"name": "UI_FwNoView", "components": [{"type": "Canvas"}]})");
    engine::App().assetsRoot = pack.string();
  }

  // Looking up a name that has not been used yet gives it a new id, so a misspelled name yields a
  // valid number with no manager behind it.
  static uint32_t Id(const std::string& name) { return ViewID::GetViewID(name); }
  template <class V = H_UIFramework::ViewBase>
  static V* ViewOf(const std::string& name) {
    // Null means either that no manager is registered under the id or that its view is absent or
    // of another type than V; dynamic_cast passes a null through unchanged.
    H_UIFramework::IViewManager* vm = nullptr;
    if (!UIManager::Instance().GetView(Id(name), vm)) return nullptr;
    return dynamic_cast<V*>(vm->GetView(Id(name)));
  }
  template <class M>
  static M* ManagerOf(const std::string& name) {
    // Uses find rather than operator[], which would insert an empty entry and change the registry
    // size that some tests count.
    auto& managers = UIManager::Instance().managerDic;
    auto it = managers.find(Id(name));
    return it == managers.end() ? nullptr : dynamic_cast<M*>(it->second);
  }

  // Empty until UseProbePack runs.
  std::filesystem::path pack;

  static std::string Read(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are on every platform. A file that cannot be opened
    // gives an empty string, not an exception.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  void Write(const std::string& rel, const std::string& text) {
    testing_support::WriteResource(pack, rel, text);
  }

  // The details here are test conditions, so change them together with the tests. BG starts at
  // 0.5, 0.6, 0.7 as a raycast target while Deco is none, which the lock test compares. PanelB
  // occurs twice, at the top and inside Group, and PanelC has no panel reference. WidgetTop's
  // delayHideUITime of 0.25 equals two frames of kDt.
  static constexpr const char* kProbeTemplate = R"({
  "name": "UI_FwProbe", "layer": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
  "components": [
    {"type": "Canvas"}, {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"},
    {"type": "uifw_test::ProbeView"},
    {"type": "UIMVCEventBind", "mVCEventItems": [{"key": "Fw_Msg", "handle": [
      {"target": {"ref": "Editor", "component": "UIEventHelper"}, "method": "OnOpen"}]}]}
  ],
  "children": [
    {"name": "BG", "layer": "UI", "rect": {}, "components": [{"type": "Image", "color": [0.5, 0.6, 0.7, 1]}]},
    {"name": "Deco", "layer": "UI", "rect": {},
     "components": [{"type": "Image", "color": [1, 1, 1, 1], "raycastTarget": false}]},
    {"name": "Editor", "layer": "UI", "rect": {}, "components": [{"type": "UIEventHelper"}]},
    {"name": "MaskV", "layer": "UI", "rect": {}, "components": [{"type": "RectMask2D"}]},
    {"name": "PanelA", "layer": "UI", "rect": {},
     "components": [{"type": "Canvas"}, {"type": "uifw_test::ProbePanel", "panel": {"ref": "PanelA", "component": "Canvas"}}],
     "children": [
       {"name": "WidgetA1", "layer": "UI", "rect": {},
        "components": [{"type": "Image", "color": [0.9, 0.9, 0.9, 1]}, {"type": "uifw_test::ProbeWidget"}],
        "children": [{"name": "Helper", "layer": "UI", "rect": {}, "components": [{"type": "UIEventHelper"}]}]},
       {"name": "WidgetA2", "layer": "UI", "rect": {},
        "components": [{"type": "uifw_test::ProbeWidget", "activeOnPanelOpen": false}]}
     ]},
    {"name": "PanelB", "layer": "UI", "rect": {},
     "components": [{"type": "Canvas"}, {"type": "uifw_test::ProbePanel", "panel": {"ref": "PanelB", "component": "Canvas"}}]},
    {"name": "PanelC", "layer": "UI", "rect": {}, "components": [{"type": "Canvas"}, {"type": "uifw_test::ProbePanel"}]},
    {"name": "Group", "layer": "UI", "rect": {},
     "children": [{"name": "PanelB", "layer": "UI", "rect": {}, "components": [{"type": "uifw_test::ProbePanel"}]}]},
    {"name": "WidgetTop", "layer": "UI", "rect": {},
     "components": [{"type": "CanvasGroup"},
                    {"type": "uifw_test::ProbeWidget", "displayOnActive": true, "delayHideUITime": 0.25}],
     "children": [{"name": "MaskW", "layer": "UI", "rect": {}, "components": [{"type": "RectMask2D"}]}]}
  ]
})";
};

}  // namespace uifw_test
