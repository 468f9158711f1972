#pragma once
// Probes that a view's initialisation runs on the view: each view's template gets a part that
// the base initialisation makes a frame late; the view is unloaded in that frame, and nothing
// may be made for it afterwards (an initialisation left running elsewhere would go on with a
// destroyed view).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/app_state.h"
#include "engine/scene/game_object.h"
#include "support/content_pack.h"
#include "ui/framework/ui_framework_fixture.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/view_mbase_core.h"

namespace uifw_test {

struct ProbedView {
  const char* view;  // the view id, also its template's folder and name
  const char* type;  // the view component's type in the template
};

class ViewInitProbeTest : public UIFrameworkTest {
 protected:
  void ExpectUnloadedMidInitMakesNothing(const std::vector<ProbedView>& views) {
    namespace fs = std::filesystem;
    const fs::path committed = fs::path(engine::App().assetsRoot) / "Resources";
    const fs::path pack = dataDir / "pack";
    // The whole committed content, so the views find what their templates name.
    fs::create_directories(pack);
    fs::copy(committed, pack / "Resources", fs::copy_options::recursive);
    testing_support::WriteResource(pack, "UI/InitProbe/Part.prefab",
                                   R"({"name": "LatePart", "rect": {}})");
    for (const ProbedView& v : views) {
      const std::string path = std::string("UI/") + v.view + "/" + v.view + ".prefab";
      nlohmann::json t = nlohmann::json::parse(Read(committed / path));
      bool found = false;
      for (nlohmann::json& component : t["components"])
        if (component["type"] == v.type) {
          component["asyncResourceItems"] = nlohmann::json::array(
              {{{"waitTime", 1}, {"asyncResourceItem", "UI/InitProbe/Part"}}});
          found = true;
        }
      ASSERT_TRUE(found) << path << " has no " << v.type;
      testing_support::WriteResource(pack, path, t.dump());
    }
    engine::App().assetsRoot = pack.string();
    InitUI();

    for (const ProbedView& v : views) {
      SCOPED_TRACE(v.view);
      auto* manager = ManagerOf<H_UIFramework::ViewMBaseCore>(v.view);
      ASSERT_NE(manager, nullptr);
      UIHelper::PreLoadView(v.view);
      ASSERT_TRUE(
          world->RunUntil([&] { return manager->GetView(Id(v.view)) != nullptr; }, 10, kDt));
      ASSERT_TRUE(manager->isLoading);
      UIHelper::UnloadView(v.view);
      Frames(3);
      EXPECT_EQ(manager->GetView(Id(v.view)), nullptr);
      EXPECT_FALSE(manager->isLoading);
      EXPECT_EQ(ObjectsNamed("LatePart"), 0);
    }
  }

 private:
  int ObjectsNamed(const std::string& name) {
    int n = 0;
    world->ForEachGameObject([&](engine::GameObject& go) { n += go.name() == name; }, true);
    return n;
  }
};

}  // namespace uifw_test
