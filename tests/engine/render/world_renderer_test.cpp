/*
 * Builds small scenes, draws them and compares single pixels, from camera clears through overlay
 * UI, sprites, meshes, lines and trails to camera canvases and text. A test first creates its
 * objects, then calls FrameAndRender, which steps one frame so the canvases build their meshes and
 * only then draws, and last reads the target through Pixel. Pixel rows count upwards from the
 * bottom of the screen, so on a 64 x 64 screen a point 20 units below the centre lands on row 12.
 * Tests that loop over a table restart the world for each case, so objects of one case cannot show
 * up in the next.
 */
#include "engine/render/world_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/assets/texture2d.h"
#include "engine/render/gui.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/raster_test_util.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_render_fixture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/rect_mask_2d.h"
#include "engine/ui/text/text.h"

namespace engine {

// Draws one debug GUI box with a caption each frame.
class GuiBoxProbe : public Behaviour {
  // The box rect counts y down from the top of the screen: 4 to 24 there means rows 40 to 60
  // counted from below when the screen is 64 pixels high.
  ENGINE_OBJECT(GuiBoxProbe, Behaviour)
  void OnGUI() { GUI::Box(Rect(4, 4, 40, 20), "ab"); }
  static void RegisterMethods(MethodTable& t) { t.Add("OnGUI", &GuiBoxProbe::OnGUI); }
};
ENGINE_REGISTER(GuiBoxProbe);

namespace {

using namespace rendertest;

// Reads one pixel in each half of the screen, x = 10 and x = 50, which is enough to tell a full
// clear from a half one and to see which camera cleared last.
TEST_F(WorldRenderTest, CamerasClearTheirViewportsInDepthOrder) {
  struct Case {
    const char* name;
    // Runs inside the loop, after the world restart. The lambdas capture the fixture, so the
    // cameras land in the fresh world and not in the one that existed when the table was built.
    std::function<void()> build;
    Color32 left, right;
  };
  const Case cases[] = {
      {"no camera is black", [] {}, kBlack, kBlack},
      {"one camera fills the screen", [this] { MakeCamera("Main", Color::red()); }, kRed, kRed},
      {"a deeper camera on the right half draws later",
       [this] {
         // The rect is a fraction of the screen: x from 0.5 for 0.5 covers pixels 32 to 63. This
         // camera is created before the full-screen one, so only depth can put it later; drawn in
         // creation order, red would cover the green at x = 50.
         MakeCamera("Right", Color::green(), 1)->rect = Rect(0.5f, 0, 0.5f, 1);
         MakeCamera("Main", Color::red(), 0);
       },
       kRed, kGreen},
      {"a depth-only clear keeps the colour below",
       [this] {
         MakeCamera("Main", Color::red(), 0);
         // Green must not appear anywhere: with a depth-only clear the background colour of this
         // camera is not painted, and the red of the first one stays.
         MakeCamera("Overlay", Color::green(), 1, CameraClearFlags::Depth);
       },
       kRed, kRed},
      {"a camera drawing into a texture is not on screen",
       [this] {
         MakeCamera("Main", Color::red(), 0);
         Camera* side = MakeCamera("Side", Color::green(), 5);
         // At depth 5 this camera would be the last to clear, so the screen would turn green if
         // its target texture were ignored.
         side->set_targetTexture(world->CreateObject<RenderTexture>(8, 8));
       },
       kRed, kRed},
      {"a disabled camera draws nothing",
       [this] {
         MakeCamera("Main", Color::red(), 0);
         // The higher depth makes a mistake visible: if the camera still cleared, its green would
         // replace the red.
         MakeCamera("Off", Color::green(), 1)->set_enabled(false);
       },
       kRed, kRed},
  };
  for (const Case& c : cases) {
    // SetUp runs once per test, not once per case, so the loop restarts the world and sets the
    // resolution itself.
    RestartWorld();
    Screen::SetResolution(64, 64);
    c.build();
    RasterTarget t = FrameAndRender();
    EXPECT_TRUE(Pixel(t, 10, 30, c.left)) << c.name;
    EXPECT_TRUE(Pixel(t, 50, 30, c.right)) << c.name;
  }
}

TEST_F(WorldRenderTest, OverlayImageFillsItsScaledRect) {
  // Both axes are exactly half the 1080 x 1920 reference, so the scale is 0.5 whichever way width
  // and height are weighted.
  Screen::SetResolution(540, 960);
  MakeCamera("Main", Color::blue());
  Canvas* canvas = MakeOverlay("Canvas", {1080, 1920});
  // 200 x 100 reference units at half scale: 100 x 50 pixels around the screen's centre.
  MakeImage("Red", canvas, {0, 0}, {200, 100}, Color::red());
  // The centre is 270, 480, so the image covers columns 220 to 319 and rows 455 to 504. The two
  // red checks are its opposite corner pixels; the four blue ones lie one pixel outside each side,
  // so an error of a single pixel fails.
  RasterTarget t = FrameAndRender();
  EXPECT_TRUE(Pixel(t, 220, 455, kRed));
  EXPECT_TRUE(Pixel(t, 319, 504, kRed));
  EXPECT_TRUE(Pixel(t, 219, 480, kBlue));
  EXPECT_TRUE(Pixel(t, 320, 480, kBlue));
  EXPECT_TRUE(Pixel(t, 270, 454, kBlue));
  EXPECT_TRUE(Pixel(t, 270, 505, kBlue));
}

// Applies one way of hiding or fading to the same red image on a blue background and reads the
// pixel in the middle.
TEST_F(WorldRenderTest, HiddenUIIsNotDrawn) {
  struct Case {
    const char* name;
    std::function<void(Canvas*, Image*)> hide;
    Color32 expected;
  };
  // The first case changes nothing and proves that the image is there to be hidden. In the fading
  // cases half red over blue gives 127.5 in both channels, hence 128, 0, 128.
  const Case cases[] = {
      {"visible", [](Canvas*, Image*) {}, kRed},
      {"canvas on IgnoreDisplay",
       [](Canvas* c, Image*) { c->gameObject()->set_layer(ui_layers::kIgnoreDisplay); }, kBlue},
      {"image on IgnoreDisplay",
       [](Canvas*, Image* i) { i->gameObject()->set_layer(ui_layers::kIgnoreDisplay); }, kBlue},
      {"image inactive", [](Canvas*, Image* i) { i->gameObject()->SetActive(false); }, kBlue},
      {"image disabled", [](Canvas*, Image* i) { i->set_enabled(false); }, kBlue},
      {"canvas disabled", [](Canvas* c, Image*) { c->set_enabled(false); }, kBlue},
      {"group at alpha 0",
       [](Canvas* c, Image*) { c->gameObject()->AddComponent<CanvasGroup>()->set_alpha(0); },
       kBlue},
      {"group at half alpha",
       [](Canvas* c, Image*) { c->gameObject()->AddComponent<CanvasGroup>()->set_alpha(0.5f); },
       Color32(128, 0, 128, 255)},
      {"renderer colour halved", [](Canvas*, Image* i) { i->CrossFadeAlpha(0.5f, 0, true); },
       Color32(128, 0, 128, 255)},
  };
  for (const Case& c : cases) {
    RestartWorld();
    Screen::SetResolution(64, 64);
    MakeCamera("Main", Color::blue());
    Canvas* canvas = MakeOverlay("Canvas", {64, 64});
    Image* image = MakeImage("Image", canvas, {0, 0}, {20, 20}, Color::red());
    // The change is made before the first frame, so the canvas update and the draw both see it.
    c.hide(canvas, image);
    RasterTarget t = FrameAndRender();
    // The tolerance of 1 lets the half blends round to 127 or 128.
    EXPECT_TRUE(Pixel(t, 32, 32, c.expected, 1)) << c.name;
  }
}

// One picture holds three sorting levels and a mask. On screen the red image covers x 16..32, y
// 24..40, the green one x 0..48, y 8..56, and the white one x 19..21, y 31..33, with the upper
// bounds excluded.
TEST_F(WorldRenderTest, CanvasesDrawBySortingOrderAndClipToRectMasks) {
  MakeCamera("Main", Color::blue());
  // Created before the bottom canvas although it sorts above it, so creation order alone would
  // give the wrong picture at 26, 26.
  Canvas* top = MakeOverlay("Top", {64, 64}, 5);
  Canvas* bottom = MakeOverlay("Bottom", {64, 64}, 0);
  MakeImage("Red", top, {-8, 0}, {16, 16}, Color::red());
  MakeImage("Green", bottom, {-8, 0}, {48, 48}, Color::green());
  // A nested canvas that sorts itself above the top one.
  Image* holder = MakeImage("Holder", bottom, {0, 0}, {1, 1}, Color::clear());
  // The canvas sits on an image inside the bottom canvas, and the white image below is a child of
  // that holder. With order 9 it must pass over the red image of order 5, although its parent
  // canvas has order 0.
  auto* nested = holder->gameObject()->AddComponent<Canvas>();
  nested->set_overrideSorting(true);
  nested->set_sortingOrder(9);
  MakeImage("White", holder, {-12, 0}, {2, 2}, Color::white());
  // A 10 x 10 mask at the right holding a larger image.
  Image* maskHost = MakeImage("Mask", top, {20, 0}, {10, 10}, Color::clear());
  // The mask covers x 47..57, y 27..37, while its 30 x 30 child would reach x 37..67, y 17..47.
  // The pixels 52, 38 and 58, 32 are inside the child but outside the mask, so they stay blue only
  // if clipping works.
  maskHost->gameObject()->AddComponent<RectMask2D>();
  MakeImage("Masked", maskHost, {0, 0}, {30, 30}, Color::red());

  RasterTarget t = FrameAndRender();
  EXPECT_TRUE(Pixel(t, 26, 26, kRed));    // the top canvas over the bottom one
  EXPECT_TRUE(Pixel(t, 20, 32, kWhite));  // the nested canvas over both
  EXPECT_TRUE(Pixel(t, 10, 10, kGreen));  // the bottom canvas alone
  EXPECT_TRUE(Pixel(t, 52, 32, kRed));    // inside the mask
  EXPECT_TRUE(Pixel(t, 52, 38, kBlue));   // the masked image beyond its mask
  EXPECT_TRUE(Pixel(t, 58, 32, kBlue));
}

// Gives the four texels different colours, so a picture flipped on either axis, or turned, fails
// at one of its corners.
TEST_F(WorldRenderTest, ImagesShowTheirSpriteTextureTheRightWayUp) {
  MakeCamera("Main", Color::black());
  auto* tex = world->CreateObject<Texture2D>(2, 2);
  // Texel 0, 0 is expected at the lower left of the picture, and texel rows go upwards like the
  // pixel rows.
  tex->SetPixel(0, 0, Color::red());
  tex->SetPixel(1, 0, Color::green());
  tex->SetPixel(0, 1, Color::blue());
  tex->SetPixel(1, 1, Color::white());
  auto* sprite = world->CreateObject<Sprite>();
  sprite->texture = tex;
  sprite->rect = Rect(0, 0, 2, 2);
  Canvas* canvas = MakeOverlay("Canvas", {64, 64});
  // White as the image colour leaves the texture's colours as they are. The picture covers pixels
  // 12 to 51, 20 for each texel, so the texel centres lie at 22 and 42 and the blend is between
  // them.
  Image* image = MakeImage("Picture", canvas, {0, 0}, {40, 40}, Color::white());
  image->set_sprite(sprite);
  RasterTarget t = FrameAndRender();
  // Sampled near the corners, away from the blend between texels.
  EXPECT_TRUE(Pixel(t, 14, 14, kRed));
  EXPECT_TRUE(Pixel(t, 49, 14, kGreen));
  EXPECT_TRUE(Pixel(t, 14, 49, kBlue));
  EXPECT_TRUE(Pixel(t, 49, 49, kWhite));
}

// A cube of side 2 at the origin: a red face towards -z, a green one towards +z, blue sides.
// Each face has its own vertices; the far face comes after the near one in the index list.
Mesh* ColouredCube(World& world) {
  auto* mesh = world.CreateObject<Mesh>();
  std::vector<Vector3> v;
  std::vector<Color> c;
  std::vector<int> tris;
  // Adds four corners and two triangles that share the diagonal from the first corner to the
  // third. The corners must go round the edge in order; in the calls below they run clockwise seen
  // from outside the cube, with z pointing away from a viewer who has x to the right and y up.
  auto face = [&](Vector3 a, Vector3 b, Vector3 d, Vector3 e, Color colour) {
    // Indices count from the vertices already stored: the second face starts at 4 and adds 4, 5,
    // 6, 4, 6, 7.
    int start = static_cast<int>(v.size());
    for (Vector3 p : {a, b, d, e}) {
      v.push_back(p);
      c.push_back(colour);
    }
    tris.insert(tris.end(), {start, start + 1, start + 2, start, start + 2, start + 3});
  };
  face({-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, Color::red());
  face({-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, Color::blue());
  face({1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}, Color::blue());
  face({-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, Color::blue());
  face({-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}, Color::blue());
  // Last in the index list, so without a depth comparison this face would be painted over the red
  // one.
  face({-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}, Color::green());
  mesh->set_vertices(v);
  mesh->set_colors(c);
  mesh->set_triangles(tris);
  return mesh;
}

// Checks the outline of a cube seen in perspective and that its front hides the rest. The far face
// is 6 units away and spans only about 9 pixels each side of the centre, so neither green nor blue
// may show.
TEST_F(WorldRenderTest, MeshSilhouetteAndNearestFace) {
  Camera* cam = MakeCamera("Main", Color::black());
  // The cube reaches from z = -1 to z = 1, so from here the near face is 4 units along the view.
  cam->transform()->set_position({0, 0, -5});
  GameObject* cube = GameObject::New("Cube");
  cube->AddComponent<MeshFilter>()->set_sharedMesh(ColouredCube(*world));
  cube->AddComponent<MeshRenderer>()->set_sharedMaterial(Material::Create(Shader::Find("Unlit")));
  RasterTarget t = FrameAndRender();
  // The near face is 4 units away: half its height covers tan(30 deg)^-1 / 4 of the half screen,
  // 13.86 of 32 pixels, so columns and rows 18 to 45.
  for (int x = 0; x < 64; ++x) EXPECT_TRUE(Pixel(t, x, 32, x >= 18 && x <= 45 ? kRed : kBlack));
  // A pixel counts by its centre. The edges lie at 18.14 and 45.86, so rows 18 and 45, with
  // centres at 18.5 and 45.5, are inside, and rows 17 and 46 are outside.
  for (int y : {17, 46}) EXPECT_TRUE(Pixel(t, 32, y, kBlack));
  for (int y : {18, 45}) EXPECT_TRUE(Pixel(t, 32, y, kRed));

  // Behind the camera's culling mask, or switched off, it is gone.
  cam->set_cullingMask(~1);
  EXPECT_TRUE(Pixel(FrameAndRender(), 32, 32, kBlack));
  // All layers are visible again, so the next black pixel can come only from the disabled
  // renderer.
  cam->set_cullingMask(-1);
  cube->GetComponent<MeshRenderer>()->set_enabled(false);
  EXPECT_TRUE(Pixel(FrameAndRender(), 32, 32, kBlack));
}

// Puts a glass quad, an opaque quad, a line, a trail and a sprite in separate places of one
// orthographic view, so a single frame checks them all.
TEST_F(WorldRenderTest, SpritesLinesTrailsAndTransparentMaterialsBlendOverTheWorld) {
  Camera* cam = MakeCamera("Main", Color::black());
  cam->orthographic = true;
  cam->orthographicSize = 32;  // one unit per pixel, the origin at pixel 32, 32
  // An opaque white quad on the right half, behind a half-transparent red one.
  auto quad = [this](float x0, float x1, float z, Material* m) {
    // Builds an upright rectangle over the full height of the view. Adding 32 to a coordinate
    // gives its pixel, so x 16..32 covers columns 48 to 63 and x 20..32 covers 52 to 63.
    auto* mesh = world->CreateObject<Mesh>();
    mesh->set_vertices({{x0, -32, z}, {x0, 32, z}, {x1, 32, z}, {x1, -32, z}});
    mesh->set_triangles({0, 1, 2, 0, 2, 3});
    GameObject* go = GameObject::New("Quad");
    go->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(m);
  };
  Material* glass = Material::Create(Shader::Find("Unlit"));
  glass->set_color(Color(1, 0, 0, 0.5f));
  // The glass is created first and is nearer, so neither creation order nor a front-to-back order
  // would draw it last; the higher queue has to. Half red over white then gives 255, 128, 128.
  glass->set_renderQueue(3000);
  quad(20, 32, 5, glass);  // nearer, but drawn after the opaque one
  quad(16, 32, 9, Material::Create(Shader::Find("Unlit")));

  auto* line = GameObject::New("Line")->AddComponent<LineRenderer>();
  // Runs from pixel column 2 to 42 at height 12. A width of 4 covers y 10..14, so row 15 is
  // already black.
  line->SetPositions({{-30, -20, 5}, {10, -20, 5}});
  line->startWidth = line->endWidth = 4;
  line->startColor = line->endColor = Color::green();

  auto* trail = GameObject::New("Trail")->AddComponent<TrailRenderer>();
  // With emitting off the trail is made of the two positions added here, which makes its shape
  // exact.
  trail->emitting = false;
  trail->AddPosition({-30, 20, 5});
  trail->AddPosition({10, 20, 5});
  // A width of 2 around y = 52 covers 51..53, so row 54 is clear of it.
  trail->startWidth = trail->endWidth = 2;
  trail->startColor = trail->endColor = Color::blue();

  auto* tex = world->CreateObject<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, Color(1, 1, 0, 1));
  auto* sprite = world->CreateObject<Sprite>();
  sprite->texture = tex;
  sprite->rect = Rect(0, 0, 4, 4);
  // Units are texels divided by this value: 4 / 0.5 = 8.
  sprite->pixelsPerUnit = 0.5f;  // 8 x 8 units
  auto* sr = GameObject::New("Sprite")->AddComponent<SpriteRenderer>();
  sr->set_sprite(sprite);
  sr->transform()->set_position({-20, 0, 5});

  RasterTarget t = FrameAndRender();
  EXPECT_TRUE(Pixel(t, 58, 32, Color32(255, 128, 128, 255), 1));  // glass over white
  // Column 50 lies on the opaque quad, which starts at 48, but left of the glass, which starts at
  // 52.
  EXPECT_TRUE(Pixel(t, 50, 32, kWhite));
  EXPECT_TRUE(Pixel(t, 30, 12, kGreen));  // the line: 4 wide around y = 12
  EXPECT_TRUE(Pixel(t, 30, 15, kBlack));
  EXPECT_TRUE(Pixel(t, 45, 12, kBlack));  // past its end
  EXPECT_TRUE(Pixel(t, 30, 52, kBlue));   // the trail around y = 52
  EXPECT_TRUE(Pixel(t, 30, 54, kBlack));
  EXPECT_TRUE(Pixel(t, 12, 32, Color32(255, 255, 0, 255)));  // the sprite: x 8..16, y 28..36
  EXPECT_TRUE(Pixel(t, 17, 32, kBlack));
}

// Draws the same image through a camera canvas in two render modes, with and without the UI layer
// in the camera's mask. Canvas and image are both on that layer, so taking out its one bit must
// leave just the blue background.
TEST_F(WorldRenderTest, CameraCanvasesDrawThroughTheirCameraOnItsLayers) {
  struct Case {
    const char* name;
    RenderMode mode;
    int cullingMask;
    Color32 expected;
  };
  const Case cases[] = {
      {"screen space camera", RenderMode::ScreenSpaceCamera, -1, kRed},
      {"screen space camera, UI layer culled", RenderMode::ScreenSpaceCamera,
       ~(1 << ui_layers::kUI), kBlue},
      {"world space", RenderMode::WorldSpace, -1, kRed},
      {"world space, UI layer culled", RenderMode::WorldSpace, ~(1 << ui_layers::kUI), kBlue},
  };
  for (const Case& c : cases) {
    RestartWorld();
    Screen::SetResolution(64, 64);
    Camera* cam = MakeCamera("Main", Color::blue());
    cam->orthographic = true;
    cam->orthographicSize = 32;  // one world unit per pixel
    cam->set_cullingMask(c.cullingMask);
    GameObject* go = GameObject::New("Canvas");
    go->set_layer(ui_layers::kUI);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->set_renderMode(c.mode);
    canvas->set_worldCamera(cam);
    canvas->set_planeDistance(10);
    // A world-space canvas is placed by its own transform, so the test sizes it to the 64 x 64
    // units in view and puts it 10 units ahead, the same distance as the plane of the other mode.
    if (c.mode == RenderMode::WorldSpace) {
      auto* rt = canvas->rectTransform();
      rt->set_sizeDelta({64, 64});
      rt->set_position({0, 0, 10});
    }
    MakeImage("Red", canvas, {0, 0}, {20, 20}, Color::red());
    RasterTarget t = FrameAndRender();
    EXPECT_TRUE(Pixel(t, 32, 32, c.expected)) << c.name;
    // The image covers columns 22 to 41, so column 20 shows the background and proves that the
    // image has its right size.
    EXPECT_TRUE(Pixel(t, 20, 32, kBlue)) << c.name;
  }
}

// Exact glyph shapes are not tested: it is enough that both texts leave pixels inside their rects
// and that nothing is drawn outside them.
TEST_F(WorldRenderTest, LabelsAndTheDebugGuiDrawTextInsideTheirRects) {
  MakeCamera("Main", Color::black());
  Canvas* canvas = MakeOverlay("Canvas", {64, 64});
  GameObject* go = GameObject::New("Label");
  go->set_layer(ui_layers::kUI);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetParent(canvas->transform(), false);
  rt->set_sizeDelta({40, 20});
  rt->set_anchoredPosition({0, -16});  // x 12..52, y 6..26
  auto* label = go->AddComponent<Text>();
  label->set_fontSize(10);
  label->set_text("WW WW");
  label->set_color(Color::green());
  GameObject::New("Hud")->AddComponent<GuiBoxProbe>();  // box at x 4..44, y 40..60 from below

  RasterTarget t = FrameAndRender();
  // The first two must end above zero and the last at zero.
  int labelPixels = 0, guiText = 0, stray = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      Color32 p = t.GetPixel(x, y);
      bool inLabel = x >= 12 && x < 52 && y >= 6 && y < 26;
      bool inBox = x >= 4 && x < 44 && y >= 40 && y < 60;
      // The bool adds 1 or 0. A green pixel outside the label is not counted here but ends up in
      // stray.
      if (p.g > 0 && p.r == 0) labelPixels += inLabel;
      // The panel tint is about 15 per channel, so a threshold of 60 counts glyph pixels and not
      // the box behind them.
      if (p.r > 60 && p.g > 60) guiText += inBox;
      if ((p.r | p.g | p.b) != 0 && !inLabel && !inBox) ++stray;
    }
  EXPECT_GT(labelPixels, 0);
  EXPECT_GT(guiText, 0);
  // On failure the message includes a picture of the non-black pixels, which shows where the stray
  // ones are.
  EXPECT_EQ(stray, 0) << rastertest::Picture(t, [](Color32 p) { return (p.r | p.g | p.b) != 0; });
  // The box panel tints what is under it, between the glyphs.
  EXPECT_TRUE(Pixel(t, 6, 40, Color32(15, 15, 15, 255), 1));
}

}  // namespace
}  // namespace engine
