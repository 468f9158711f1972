#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/app/screen.h"
#include "engine/render/camera.h"
#include "engine/render/raster_target.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layers.h"
#include "support/engine_fixture.h"

namespace rendertest {

using namespace engine;

// A world with a small screen, helpers to build cameras and UI, and a render of the screen.
class WorldRenderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(64, 64);
  }

  Camera* MakeCamera(const std::string& name, Color background, float depth = 0,
                     CameraClearFlags clear = CameraClearFlags::SolidColor) {
    auto* cam = GameObject::New(name)->AddComponent<Camera>();
    cam->backgroundColor = background;
    cam->clearFlags = clear;
    cam->depth = depth;
    return cam;
  }

  // A screen-space overlay canvas that scales a `reference` layout to the screen.
  Canvas* MakeOverlay(const std::string& name, Vector2 reference, int sortingOrder = 0) {
    GameObject* go = GameObject::New(name);
    go->set_layer(ui_layers::kUI);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->set_sortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->set_uiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution(reference);
    scaler->set_matchWidthOrHeight(0.5f);
    return canvas;
  }

  // A UI rect centred on its parent's centre, `pos` and `size` in the parent's units.
  RectTransform* MakeRect(const std::string& name, Component* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::New(name);
    go->set_layer(ui_layers::kUI);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(parent->transform(), false);
    rt->set_anchoredPosition(pos);
    rt->set_sizeDelta(size);
    return rt;
  }

  Image* MakeImage(const std::string& name, Component* parent, Vector2 pos, Vector2 size,
                   Color color) {
    auto* image = MakeRect(name, parent, pos, size)->gameObject()->AddComponent<Image>();
    image->set_color(color);
    return image;
  }

  // Runs a frame (the canvas update builds the meshes), then draws the screen.
  RasterTarget FrameAndRender() {
    Step();
    RasterTarget target(Screen::width(), Screen::height());
    WorldRenderer::RenderScreen(target);
    return target;
  }
};

inline ::testing::AssertionResult Pixel(const RasterTarget& t, int x, int y, Color32 want,
                                        int tol = 0) {
  Color32 got = t.GetPixel(x, y);
  auto close = [tol](int a, int b) { return a - b <= tol && b - a <= tol; };
  if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel " << x << "," << y << " is " << got << ", not " << want;
}

constexpr Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

}  // namespace rendertest
