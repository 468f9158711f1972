#pragma once
#include <gtest/gtest.h>

#include <string>

#include "ui/framework/ui_framework_fixture.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/view_mbase_core.h"

namespace overlays_test {

// A world with the UI framework initialised on the committed content, where the overlay
// screens are real.
class OverlaysTest : public uifw_test::UIFrameworkTest {
 protected:
  void SetUp() override {
    UIFrameworkTest::SetUp();
    InitUI();
  }

  // Shows the screen and runs frames until it is displayed; its view, or null.
  template <class V = H_UIFramework::ViewBase>
  V* Open(const std::string& name, int param = 0) {
    UIHelper::ShowView(name, param);
    world->RunUntil([&] { return UIManager::ViewIsShow(Id(name)); }, 10, uifw_test::kDt);
    return ViewOf<V>(name);
  }
  // Creates the screen's view without showing it and waits for its initialisation.
  template <class V = H_UIFramework::ViewBase>
  V* Preload(const std::string& name) {
    UIHelper::PreLoadView(name);
    world->RunUntil(
        [&] {
          auto* m = ManagerOf<H_UIFramework::ViewMBaseCore>(name);
          return m && m->GetView(Id(name)) && !m->isLoading;
        },
        10, uifw_test::kDt);
    return ViewOf<V>(name);
  }
  // Runs frames of kDt for `seconds` (a multiple of kDt).
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / uifw_test::kDt + 0.5)); }
};

}  // namespace overlays_test
