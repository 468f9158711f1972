#include <gtest/gtest.h>

#include "engine/app/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/tasks/game_tools.h"
#include "run/flow/h_game_manager.h"
#include "support/engine_fixture.h"
#include "ui/framework/ui_manager.h"

namespace {

class WorldToUITest : public testing_support::EngineTest {};

// The point straight ahead of the main camera lands in the screen's middle, then the root
// scaler's blend of width and height factors brings it to reference units.
TEST_F(WorldToUITest, AWorldPointLandsInTheRootCanvasReferenceUnits) {
  using H_UIFramework::UIManager;
  engine::Screen::SetResolution(1080, 1920);
  GameTools::StartToolCoroutine(UIManager::Init_UI());
  ASSERT_TRUE(world->RunUntil([] { return UIManager::inited(); }, 100));
  auto* scaler = UIManager::GetRootCanvas()->GetComponent<engine::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  scaler->set_referenceResolution(engine::Vector2(1080, 1280));
  scaler->set_matchWidthOrHeight(0.5f);  // 0.5 x 1080/1080 + 0.5 x 1920/1280 = 1.25

  engine::GameObject* eye = engine::GameObject::New("Main Camera");
  eye->set_tag("MainCamera");
  eye->AddComponent<engine::Camera>();
  const engine::Vector2 ui = HGameManager::WorldPosToUIPosition(engine::Vector3(0, 0, 10));
  EXPECT_NEAR(ui.x, 540 / 1.25f, 0.01f);
  EXPECT_NEAR(ui.y, 960 / 1.25f, 0.01f);
}

}  // namespace
