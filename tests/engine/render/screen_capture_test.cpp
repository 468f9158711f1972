/*
 * Captures the screen or a single camera to a PNG file or a texture and checks the pixels that
 * come out. Files are read back through libpng rather than the engine, so a mistake in writing
 * them cannot be hidden by a matching one in reading. PNG rows run from the top while texture and
 * screen rows run from the bottom, so the two kinds of check use different y values for the same
 * spot.
 */
#include "engine/render/screen_capture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "engine/assets/texture2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/raster_test_util.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/world_render_fixture.h"

namespace engine {
namespace {

using namespace rendertest;
using rastertest::SameColor;

// RGBA rows of a PNG file, top row first.
struct Png {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  Color32 At(int x, int y) const {
    // Rows are packed with four bytes per pixel: at width 64, pixel (32, 16) starts at byte (16 *
    // 64 + 32) * 4 = 4224. Nothing checks the range, so tests confirm the size before they read.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return Color32(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
  }
};

// Reads in two stages: the first call opens the file and fills in the size, the last one decodes
// into the buffer. The result is usable only when this returns true.
bool ReadPng(const std::string& path, Png& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format must be chosen before the buffer is sized, because the size macro works from it.
  image.format = PNG_FORMAT_RGBA;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

class ScreenCaptureTest : public WorldRenderTest {
 protected:
  // A blue screen with a red 20 x 20 image in its upper half (pixels 22..42 across, 38..58 up).
  void BuildScene() {
    // The background has zero alpha on purpose: a capture that copied it unchanged would fail the
    // opaque check.
    MakeCamera("Main", Color(0, 0, 1, 0));
    Canvas* canvas = MakeOverlay("Canvas", {64, 64});
    MakeImage("Red", canvas, {0, 16}, {20, 20}, Color::red());
    Step();
  }
};

TEST_F(ScreenCaptureTest, ScreenshotsShowWhatIsDrawnTheRightWayUpAndOpaque) {
  BuildScene();
  ASSERT_TRUE(ScreenCapture::CaptureScreenshot("shots/ui.png"));
  Png png;
  ASSERT_TRUE(ReadPng((dataDir / "shots/ui.png").string(), png));
  ASSERT_EQ(png.width, 64);
  // Row 16 from the top lies 47 pixels up, inside the red image; row 48 lies 15 up, in the blue.
  EXPECT_TRUE(SameColor(png.At(32, 64 - 48), kRed));
  EXPECT_TRUE(SameColor(png.At(32, 64 - 16), kBlue));
  for (int y = 0; y < png.height; ++y)
    for (int x = 0; x < png.width; ++x) ASSERT_EQ(png.At(x, y).a, 255) << x << "," << y;

  Texture2D* doubled = ScreenCapture::CaptureScreenshotAsTexture(2);
  ASSERT_EQ(doubled->width(), 128);
  // At twice the size, screen point (32, 48) becomes (64, 96), with no flip because texture rows
  // start at the bottom.
  EXPECT_TRUE(SameColor(Color32(doubled->GetPixel(64, 96)), kRed));
  EXPECT_TRUE(SameColor(Color32(doubled->GetPixel(64, 32)), kBlue));
  EXPECT_EQ(Color32(doubled->GetPixel(0, 0)).a, 255);
}

TEST_F(ScreenCaptureTest, CameraCaptureDrawsWhatTheCameraSees) {
  Camera* cam = MakeCamera("Side", Color::black());
  cam->set_targetTexture(world->CreateObject<RenderTexture>(16, 16));
  cam->orthographic = true;
  cam->orthographicSize = 8;  // one unit per pixel
  auto* quad = world->CreateObject<Mesh>();
  quad->set_vertices({{-2, -2, 5}, {-2, 2, 5}, {2, 2, 5}, {2, -2, 5}});
  quad->set_triangles({0, 1, 2, 0, 2, 3});
  GameObject* go = GameObject::New("Quad");
  go->AddComponent<MeshFilter>()->set_sharedMesh(quad);
  Material* green = Material::Create(Shader::Find("Unlit"));
  green->set_color(Color::green());
  go->AddComponent<MeshRenderer>()->set_sharedMaterial(green);
  Step();

  std::string path = (dataDir / "side.png").string();
  ASSERT_TRUE(ScreenCapture::CaptureCamera(*cam, path));
  Png png;
  ASSERT_TRUE(ReadPng(path, png));
  ASSERT_EQ(png.width, 16);
  // The quad reaches 2 units either side of the centre at pixel 8, so it covers columns 6 to 9.
  for (int x = 0; x < 16; ++x)
    EXPECT_TRUE(SameColor(png.At(x, 8), x >= 6 && x <= 9 ? kGreen : kBlack)) << x;
}

TEST_F(ScreenCaptureTest, OversizedSuperSizeIsRefusedWithAnError) {
  BuildScene();
  EXPECT_FALSE(ScreenCapture::CaptureScreenshot("huge.png", 1 << 20));
  EXPECT_TRUE(log->Contains(LogType::Error, "too large"));
  EXPECT_FALSE(std::filesystem::exists(dataDir / "huge.png"));
  // The file capture fails outright, but the texture one falls back to the normal size and still
  // returns a picture.
  Texture2D* t = ScreenCapture::CaptureScreenshotAsTexture(1 << 20);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 64);
  EXPECT_TRUE(SameColor(Color32(t->GetPixel(32, 48)), kRed));
}

}  // namespace
}  // namespace engine
