/*
 * Checks the two screen helpers of GameTools: mapping a world point to a canvas position, and
 * rendering a camera into a texture. The fixture fixes the resolution and puts a tagged main
 * camera at the origin, so expected points can be worked out by hand. Canvases and extra cameras
 * are built per case by the two Make methods. Refused input is checked by its return value
 * together with the number of errors logged.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/app/screen.h"
#include "engine/assets/texture2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/tasks/game_tools.h"
#include "support/engine_fixture.h"

namespace {
using namespace engine;

bool Near(const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-3f; }

// A perspective main camera at the origin looking down +z on a 1080x1920 screen.
class GameToolsScreenTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1080, 1920);
    GameObject* go = GameObject::New("Main Camera");
    // The tag is how the main camera is found; a later test takes it away to make the lookup fail.
    go->set_tag("MainCamera");
    mainCamera = go->AddComponent<Camera>();
  }

  Camera* MakeCamera(const char* name, Vector3 position) {
    GameObject* go = GameObject::New(name);
    go->transform()->set_position(position);
    Camera* c = go->AddComponent<Camera>();
    c->orthographic = true;
    return c;
  }

  Canvas* MakeCanvas(RenderMode mode, Camera* camera, float z) {
    GameObject* go = GameObject::New("Canvas");
    go->AddComponent<RectTransform>();
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->set_renderMode(mode);
    if (camera) canvas->set_worldCamera(camera);
    // The z given here is the depth of the canvas plane, which the expected points of the
    // world-space cases carry.
    go->transform()->set_localPosition({0, 0, z});
    return canvas;
  }

  Camera* mainCamera = nullptr;
};

TEST_F(GameToolsScreenTest, WorldToUIPointOfThePointAtTheScreenCentre) {
  struct Case {
    const char* name;
    std::function<Canvas*()> canvas;
    Vector3 expected;
  };
  // The point projects to the middle of the screen, (540, 960). An overlay canvas gives those
  // pixels. A UI camera at (100, 50) sees the middle of the screen at its own x and y, and z comes
  // from the canvas, hence (100, 50, 7). With the main camera as the canvas camera, x and y stay
  // 0.
  const Case cases[] = {
      {"overlay: screen pixels", [&] { return MakeCanvas(RenderMode::ScreenSpaceOverlay, nullptr, 0); },
       {540, 960, 0}},
      {"ui camera elsewhere",
       [&] { return MakeCanvas(RenderMode::WorldSpace, MakeCamera("UI Camera", {100, 50, -10}), 7); },
       {100, 50, 7}},
      {"same camera", [&] { return MakeCanvas(RenderMode::WorldSpace, mainCamera, -2); }, {0, 0, -2}},
  };
  Vector3 centre = Vector3(0, 0, 10);
  // Confirms the projection the cases start from; its z of 10 is the distance from the camera.
  ASSERT_TRUE(Near(mainCamera->WorldToScreenPoint(centre), {540, 960, 10}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 got = GameTools::WorldToUIPoint(c.canvas(), centre);
    EXPECT_TRUE(Near(got, c.expected)) << got;
  }
  EXPECT_EQ(log->Count(LogType::Error), 0);
}

TEST_F(GameToolsScreenTest, WorldToUIPointWithoutCanvasOrMainCameraGivesZero) {
  EXPECT_EQ(GameTools::WorldToUIPoint(nullptr, {1, 2, 3}), Vector3::zero());
  Canvas* canvas = MakeCanvas(RenderMode::ScreenSpaceOverlay, nullptr, 0);
  mainCamera->gameObject()->set_tag("Untagged");
  EXPECT_EQ(GameTools::WorldToUIPoint(canvas, {1, 2, 3}), Vector3::zero());
  // One error for the missing canvas and one for the missing main camera.
  EXPECT_EQ(log->Count(LogType::Error), 2);
}

TEST_F(GameToolsScreenTest, CaptureScreenReadsTheCameraAndPutsTargetsBack) {
  Camera* camera = MakeCamera("Capture", {0, 0, 0});
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color(1, 0, 0, 1);
  auto* own = world->CreateObject<RenderTexture>(16, 16);
  auto* active = world->CreateObject<RenderTexture>(8, 8);
  // Blue, while the camera clears to red: pixels read from the wrong target would show up in the
  // colour checks.
  active->set_contents(Color(0, 0, 1, 1));
  camera->set_targetTexture(own);
  RenderTexture::set_active(active);
  int renders = camera->renderCount();

  Texture2D* shot = GameTools::CaptureScreen(camera, Rect(0, 0, 64, 32));
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), 64);
  EXPECT_EQ(shot->height(), 32);
  EXPECT_EQ(shot->GetPixel(0, 0), Color(1, 0, 0, 1));
  // The far corner, so the 64 by 32 area is filled beyond the 16 by 16 size of the camera's own
  // target.
  EXPECT_EQ(shot->GetPixel(63, 31), Color(1, 0, 0, 1));
  EXPECT_EQ(camera->renderCount(), renders + 1);
  // The capture borrows both the camera's target and the active one, and must restore them
  // separately.
  EXPECT_EQ(camera->targetTexture(), own);
  EXPECT_EQ(RenderTexture::active(), active);
}

TEST_F(GameToolsScreenTest, CaptureScreenRefusesMissingCameraOrEmptyRect) {
  EXPECT_EQ(GameTools::CaptureScreen(nullptr, Rect(0, 0, 4, 4)), nullptr);
  EXPECT_EQ(GameTools::CaptureScreen(mainCamera, Rect(0, 0, 0, 4)), nullptr);
  EXPECT_EQ(log->Count(LogType::Error), 2);
}

}  // namespace
