#include <gtest/gtest.h>

#include "engine/assets/sprite.h"
#include "engine/assets/texture2d.h"
#include "engine/render/world_render_fixture.h"
#include "engine/ui/graphics/mask.h"

namespace engine {
namespace {

using namespace rendertest;

// Masks on an overlay canvas whose units are screen pixels (the centre at pixel 32, 32).
class StencilMaskTest : public WorldRenderTest {
 protected:
  void SetUp() override {
    WorldRenderTest::SetUp();
    Build();
  }
  void Build() {
    Screen::SetResolution(64, 64);
    MakeCamera("Main", Color::blue());
    canvas = MakeOverlay("Canvas", {64, 64});
  }

  // A sprite whose left half is opaque and right half transparent: a shape narrower than its
  // rect.
  Sprite* HalfSprite() {
    auto* tex = world->CreateObject<Texture2D>(2, 1);
    tex->SetPixel(0, 0, Color::white());
    tex->SetPixel(1, 0, Color::clear());
    auto* sprite = world->CreateObject<Sprite>();
    sprite->texture = tex;
    sprite->rect = Rect(0, 0, 2, 1);
    return sprite;
  }

  // A mask of 40 x 40 around the centre showing `sprite` (a plain white square when null).
  Image* MakeMask(Component* parent, Vector2 pos, Sprite* sprite, bool showGraphic) {
    Image* host = MakeImage("Mask", parent, pos, {40, 40}, Color::white());
    host->set_sprite(sprite);
    host->gameObject()->AddComponent<Mask>()->set_showMaskGraphic(showGraphic);
    return host;
  }

  Canvas* canvas = nullptr;
};

TEST_F(StencilMaskTest, ChildrenShowOnlyWhereTheMaskGraphicIsVisible) {
  struct Case {
    const char* name;
    bool showGraphic;
    Color32 leftOfMask;  // inside the shape: the child over (or without) the mask graphic
  };
  const Case cases[] = {
      {"mask graphic hidden", false, kRed},
      {"mask graphic shown", true, kRed},
  };
  for (const Case& c : cases) {
    RestartWorld();
    Build();
    Image* mask = MakeMask(canvas, {0, 0}, HalfSprite(), c.showGraphic);
    MakeImage("Child", mask, {0, 0}, {60, 60}, Color::red());
    RasterTarget t = FrameAndRender();
    EXPECT_TRUE(Pixel(t, 16, 32, c.leftOfMask)) << c.name;
    // Inside the mask's rect but outside its shape: clipped.
    EXPECT_TRUE(Pixel(t, 47, 32, kBlue)) << c.name;
    EXPECT_TRUE(Pixel(t, 44, 20, kBlue)) << c.name;
    // Outside the mask's rect altogether.
    EXPECT_TRUE(Pixel(t, 5, 32, kBlue)) << c.name;
    EXPECT_TRUE(Pixel(t, 16, 57, kBlue)) << c.name;
  }
}

TEST_F(StencilMaskTest, NestedMasksIntersectAndTheClipEndsWithTheMasksSubtree) {
  // The outer mask's left half, and an inner square mask shifted down by 20: the child shows
  // where both do.
  Image* outer = MakeMask(canvas, {0, 0}, HalfSprite(), false);
  Image* inner = MakeMask(outer, {0, -20}, nullptr, false);
  MakeImage("Child", inner, {0, 0}, {60, 60}, Color::red());
  // A child that takes no masks, and a later mask over the same place: once the first masks'
  // subtree is done, their marks are gone, so the later one clips by its own shape alone.
  Image* free = MakeImage("Unmasked", outer, {0, -29}, {60, 4}, Color::white());
  free->set_maskable(false);
  Image* second = MakeMask(canvas, {0, 0}, nullptr, false);
  MakeImage("Later", second, {0, 0}, {10, 10}, Color::green());

  RasterTarget t = FrameAndRender();
  EXPECT_TRUE(Pixel(t, 16, 20, kRed));    // in both masks
  EXPECT_TRUE(Pixel(t, 16, 38, kBlue));   // in the outer mask only
  EXPECT_TRUE(Pixel(t, 47, 20, kBlue));   // in the inner mask only
  EXPECT_TRUE(Pixel(t, 30, 30, kGreen));  // the later mask's child, where the first ones marked
  EXPECT_TRUE(Pixel(t, 3, 3, kWhite));    // the graphic that takes no mask
}

}  // namespace
}  // namespace engine
