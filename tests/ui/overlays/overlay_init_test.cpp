#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/app/app_state.h"
#include "engine/scene/game_object.h"
#include "support/content_pack.h"
#include "ui/framework/ui_framework_fixture.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/view_mbase_core.h"

namespace overlays_test {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int ObjectsNamed(engine::World& world, const std::string& name) {
  int n = 0;
  world.ForEachGameObject([&](engine::GameObject& go) { n += go.name() == name; }, true);
  return n;
}

class OverlayInitTest : public uifw_test::UIFrameworkTest {};

// Each overlay view's own initialisation awaits the base one, which here waits a frame before
// it makes a part of the view. Unloaded in that frame, the view goes with its whole
// initialisation: nothing is made for it afterwards.
TEST_F(OverlayInitTest, AViewUnloadedWhileItInitialisesGoesWithItsWholeInitialisation) {
  struct Case {
    const char* view;
    const char* type;
  } cases[] = {{"UI_Wait", "UI_WaitView"},
               {"UI_Loading2", "UI_Loading2View"},
               {"UI_TipBar", "UI_TipBarView"},
               {"UI_Touch", "UI_TouchView"}};
  const fs::path committed = fs::path(engine::App().assetsRoot) / "Resources";
  const fs::path pack = dataDir / "pack";
  testing_support::WriteResource(pack, "UI/Root/UI_Root_UGUI.prefab",
                                 ReadText(committed / "UI/Root/UI_Root_UGUI.prefab"));
  testing_support::WriteResource(pack, "UI/InitProbe/Part.prefab",
                                 R"({"name": "LatePart", "rect": {}})");
  for (const Case& c : cases) {
    const std::string path = std::string("UI/") + c.view + "/" + c.view + ".prefab";
    json t = json::parse(ReadText(committed / path));
    for (json& component : t["components"])
      if (component["type"] == c.type)
        component["asyncResourceItems"] =
            json::array({{{"waitTime", 1}, {"asyncResourceItem", "UI/InitProbe/Part"}}});
    testing_support::WriteResource(pack, path, t.dump());
  }
  engine::App().assetsRoot = pack.string();
  InitUI();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    auto* manager = ManagerOf<H_UIFramework::ViewMBaseCore>(c.view);
    ASSERT_NE(manager, nullptr);
    UIHelper::PreLoadView(c.view);
    ASSERT_TRUE(world->RunUntil([&] { return manager->GetView(Id(c.view)) != nullptr; }, 10,
                                uifw_test::kDt));
    ASSERT_TRUE(manager->isLoading);
    UIHelper::UnloadView(c.view);
    Frames(3);
    EXPECT_EQ(manager->GetView(Id(c.view)), nullptr);
    EXPECT_FALSE(manager->isLoading);
    EXPECT_EQ(ObjectsNamed(*world, "LatePart"), 0);
  }
}

}  // namespace
}  // namespace overlays_test
