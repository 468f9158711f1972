/*
 * Draws hand-placed triangles into small targets and compares the pixels, or the rasterizer's
 * count of written pixels, with values worked out by hand. A test makes a target, binds a
 * rasterizer to it, takes the state from FullTarget and changes the fields under test, then passes
 * vertices that At builds from pixel coordinates. Coverage comes first, because the blending tests
 * build on shared edges being drawn once. Depth, blending, sampling, perspective and clipping
 * follow, and the last test repeats one scene with and without workers, where Flush has to come
 * before the results are read.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/raster_test_util.h"
#include "engine/render/raster_workers.h"

namespace engine {
namespace {

using namespace rastertest;

// Two triangles covering the whole target at clip depth z.
void FillTarget(TriangleRasterizer& r, const RasterState& s, const RasterTarget& t, Color c,
                float z) {
  float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
  // Both triangles have the same winding and share the diagonal from a to d. Since a shared edge
  // is filled once, a blended fill touches a pixel on it once too.
  RasterVertex a = At(t, 0, 0, c, {}, z), b = At(t, w, 0, c, {}, z), d = At(t, w, h, c, {}, z),
               e = At(t, 0, h, c, {}, z);
  r.DrawTriangle(s, a, b, d);
  r.DrawTriangle(s, d, e, a);
}

TEST(TriangleRasterizerTest, CoversThePixelsWhoseCentresAreInsideInEitherWinding) {
  std::string expected;
  for (int y = 7; y >= 0; --y) {
    // A pixel's centre is at (x + 0.5, y + 0.5), which lies inside the edge from (8, 0) to (0, 8)
    // when x + y < 7. That makes rows of 7, 6, 5 and so on from the bottom, 28 pixels in all. Rows
    // are written from the top down to match the order of Coverage.
    for (int x = 0; x < 8; ++x) expected += x + y <= 6 ? '#' : '.';
    expected += '\n';
  }
  for (bool flip : {false, true}) {
    RasterTarget t(8, 8);
    TriangleRasterizer r(t);
    RasterVertex a = At(t, 0, 0), b = At(t, 8, 0), c = At(t, 0, 8);
    // Swapping two vertices reverses the winding, and the picture has to stay the same: back faces
    // are not culled.
    if (flip)
      r.DrawTriangle(FullTarget(t), a, c, b);
    else
      r.DrawTriangle(FullTarget(t), a, b, c);
    // The hypotenuse passes through the centres of x + y = 7; it is a right edge, so not drawn.
    EXPECT_EQ(Coverage(t), expected) << (flip ? "clockwise" : "counter-clockwise");
  }

  // A sliver between pixel centres covers nothing.
  RasterTarget t(4, 4);
  TriangleRasterizer r(t);
  // The triangle spans 0.6 to 0.9 on both axes, while the nearest centres are at 0.5 and 1.5.
  r.DrawTriangle(FullTarget(t), At(t, 0.6f, 0.6f), At(t, 0.9f, 0.6f), At(t, 0.6f, 0.9f));
  EXPECT_EQ(r.pixelsWritten(), 0);
}

TEST(TriangleRasterizerTest, SharedEdgesThroughPixelCentresAreFilledExactlyOnce) {
  struct Case {
    const char* name;
    std::vector<Vector2> points;  // a fan around points[0] when `fan`, else triangles
    bool fan;
  };
  // Seven rim points follow the centre, the last repeating the first to close the fan. The hub
  // (4.5, 4.5) is itself a pixel centre where six triangles meet, and the spoke to (8.5, 4.5) runs
  // through the centres of its row.
  std::vector<Vector2> hexagon{{4.5f, 4.5f}};
  for (int i = 0; i <= 6; ++i) {
    float a = static_cast<float>(i) * 3.14159265f / 3.0f;
    hexagon.push_back({4.5f + 4.0f * std::cos(a), 4.5f + 4.0f * std::sin(a)});
  }
  const Case cases[] = {
      {"square split on its diagonal",
       {{0.5f, 0.5f}, {6.5f, 0.5f}, {6.5f, 6.5f}, {6.5f, 6.5f}, {0.5f, 6.5f}, {0.5f, 0.5f}},
       false},
      {"fan around a pixel centre", hexagon, true},
  };
  for (const Case& c : cases) {
    RasterTarget t(10, 10);
    t.ClearColor(Color32(0, 0, 0, 255), t.bounds());
    TriangleRasterizer r(t);
    // Half-transparent white makes a second write to a pixel visible, which opaque white would
    // hide.
    Color half(1, 1, 1, 0.5f);
    if (c.fan) {
      // Points 1 to 7 give six triangles, neighbours sharing the spoke between them.
      for (size_t i = 1; i + 1 < c.points.size(); ++i)
        r.DrawTriangle(FullTarget(t), At(t, c.points[0].x, c.points[0].y, half),
                       At(t, c.points[i].x, c.points[i].y, half),
                       At(t, c.points[i + 1].x, c.points[i + 1].y, half));
    } else {
      for (size_t i = 0; i + 2 < c.points.size(); i += 3)
        r.DrawTriangle(FullTarget(t), At(t, c.points[i].x, c.points[i].y, half),
                       At(t, c.points[i + 1].x, c.points[i + 1].y, half),
                       At(t, c.points[i + 2].x, c.points[i + 2].y, half));
    }
    // One blend gives 128; a doubled pixel would be 191.
    int once = 0;
    std::string picture = Picture(t, [](Color32 p) { return p.r != 0; });
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        uint8_t v = t.GetPixel(x, y).r;
        EXPECT_TRUE(v == 0 || v == 128) << c.name << " at " << x << "," << y << " = " << int(v);
        once += v == 128;
      }
    // A pixel drawn twice adds two to pixelsWritten but at most one to this count, so the two
    // agree only without overlaps.
    EXPECT_EQ(once, r.pixelsWritten()) << c.name << "\n" << picture;
    if (!c.fan) {
      // Left and top edges are in, right and bottom ones out: columns 0-5, rows 1-6.
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
          EXPECT_EQ(t.GetPixel(x, y).r != 0, x <= 5 && y >= 1 && y <= 6) << x << "," << y << "\n"
                                                                         << picture;
    }
  }
}

TEST(TriangleRasterizerTest, DepthTestKeepsTheNearerSurface) {
  struct Case {
    const char* name;
    float firstZ, secondZ;
    bool firstWritesDepth, firstWritesColor, secondTests;
    Color32 expected;
  };
  const Color32 red(255, 0, 0, 255), green(0, 255, 0, 255), none(0, 0, 0, 0);
  // A smaller clip z is nearer, so -0.5 hides 0.5, and equal depths pass in favour of the later
  // draw. Where the first fill writes no depth, the target still holds its initial depth, which
  // 0.5 passes.
  const Case cases[] = {
      {"nearer first stays", -0.5f, 0.5f, true, true, true, red},
      {"nearer second wins", 0.5f, -0.5f, true, true, true, green},
      {"no test draws over", -0.5f, 0.5f, true, true, false, green},
      {"no depth written, nothing to fail", -0.5f, 0.5f, false, true, true, green},
      {"equal depth passes", 0.25f, 0.25f, true, true, true, green},
      {"depth-only draw still occludes", -0.5f, 0.5f, true, false, true, none},
  };
  for (const Case& c : cases) {
    RasterTarget t(4, 4);
    TriangleRasterizer r(t);
    RasterState first = FullTarget(t);
    first.blend = BlendMode::Opaque;
    first.depthTest = true;
    first.depthWrite = c.firstWritesDepth;
    first.colorWrite = c.firstWritesColor;
    FillTarget(r, first, t, Color::red(), c.firstZ);
    // The second fill inherits the first one's depth write. Colour is switched back on, so in the
    // depth-only case the depth test alone keeps green out and the pixel stays at its initial
    // zeros.
    RasterState second = first;
    second.depthTest = c.secondTests;
    second.colorWrite = true;
    FillTarget(r, second, t, Color::green(), c.secondZ);
    EXPECT_TRUE(SameColor(t.GetPixel(1, 2), c.expected)) << c.name;
  }
}

constexpr Color32 kWhite32{255, 255, 255, 255};

TEST(TriangleRasterizerTest, BlendsByTheSourceAlpha) {
  struct Case {
    const char* name;
    Color32 destination;
    Color source;
    BlendMode mode;
    Color32 expected;
  };
  // Alpha mode gives source x alpha + destination x (1 - alpha): green under the quarter red is
  // 255 x 0.75 = 191. The alpha channel takes the source alpha whole, so half blue over clear
  // stores 128 and not 64. Additive keeps the whole destination: 100 + 255 x 0.5 = 227.5 gives
  // 228, and 50 + 127.5 x 0.5 = 113.75 gives 114. Opaque ignores the destination and stores the
  // source alpha, 0.25 x 255 = 63.75, as 64.
  const Case cases[] = {
      {"quarter red over white",
       {255, 255, 255, 255},
       {1, 0, 0, 0.25f},
       BlendMode::Alpha,
       {255, 191, 191, 255}},
      {"half blue over clear", {0, 0, 0, 0}, {0, 0, 1, 0.5f}, BlendMode::Alpha, {0, 0, 128, 128}},
      {"invisible leaves the pixel",
       {10, 20, 30, 255},
       {1, 1, 1, 0},
       BlendMode::Alpha,
       {10, 20, 30, 255}},
      {"overbright clamps", {0, 0, 0, 255}, {2, 0.5f, 0, 1}, BlendMode::Alpha, {255, 128, 0, 255}},
      {"additive adds by the source alpha, the alpha stays",
       {100, 50, 0, 200},
       {1, 0.5f, 0, 0.5f},
       BlendMode::Additive,
       {228, 114, 0, 200}},
      {"additive saturates", {200, 200, 200, 255}, {1, 1, 1, 1}, BlendMode::Additive, kWhite32},
      {"opaque replaces, alpha kept",
       {255, 255, 255, 255},
       {1, 0, 0, 0.25f},
       BlendMode::Opaque,
       {255, 0, 0, 64}},
  };
  for (const Case& c : cases) {
    RasterTarget t(2, 2);
    t.ClearColor(c.destination, t.bounds());
    TriangleRasterizer r(t);
    RasterState s = FullTarget(t);
    s.blend = c.mode;
    FillTarget(r, s, t, c.source, 0);
    EXPECT_TRUE(SameColor(t.GetPixel(0, 0), c.expected)) << c.name;
  }
}

TEST(TriangleRasterizerTest, SamplesTexturesBottomRowFirst) {
  // Texels: bottom row black, white; top row red, blue.
  const uint8_t pixels[16] = {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255};
  // A texel takes four bytes, red first, and the first eight bytes are the bottom row.
  TextureView tex{pixels, 2, 2};
  struct Case {
    const char* name;
    TextureFilter filter;
    TextureWrap wrap;
    float uvMax;
    std::array<int, 2> pixel;
    Color32 expected;
  };
  // On the 4 x 4 target a pixel samples at u = (x + 0.5) / 4 x uvMax, and v likewise from y. Pixel
  // (3, 1) gives (0.875, 0.375), the bottom right texel. Repeated twice, pixel (2, 0) gives u =
  // 1.25, which wraps to 0.25 and the black texel; clamped, pixel (3, 3) gives 1.75 on both axes
  // and stays on the top right one. Pixel (0, 0) has u = 0.125, left of the first texel's centre,
  // so clamping leaves it pure black where wrapping would mix in white.
  const Case cases[] = {
      {"point, bottom left texel",
       TextureFilter::Point,
       TextureWrap::Clamp,
       1,
       {0, 0},
       {0, 0, 0, 255}},
      {"point, bottom right texel",
       TextureFilter::Point,
       TextureWrap::Clamp,
       1,
       {3, 1},
       {255, 255, 255, 255}},
      {"point, top left texel",
       TextureFilter::Point,
       TextureWrap::Clamp,
       1,
       {1, 3},
       {255, 0, 0, 255}},
      {"point, repeated twice",
       TextureFilter::Point,
       TextureWrap::Repeat,
       2,
       {2, 0},
       {0, 0, 0, 255}},
      {"point, clamped beyond 1",
       TextureFilter::Point,
       TextureWrap::Clamp,
       2,
       {3, 3},
       {0, 0, 255, 255}},
      // Centre u = 0.375 is a quarter of the way from the black texel's centre to the white one's.
      {"bilinear, between texels",
       TextureFilter::Bilinear,
       TextureWrap::Clamp,
       1,
       {1, 0},
       {64, 64, 64, 255}},
      {"bilinear, clamped at the edge",
       TextureFilter::Bilinear,
       TextureWrap::Clamp,
       1,
       {0, 0},
       {0, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    RasterTarget t(4, 4);
    TriangleRasterizer r(t);
    RasterState s = FullTarget(t);
    s.texture = tex;
    s.filter = c.filter;
    s.wrap = c.wrap;
    float m = c.uvMax;
    RasterVertex a = At(t, 0, 0, Color::white(), {0, 0}), b = At(t, 4, 0, Color::white(), {m, 0}),
                 d = At(t, 4, 4, Color::white(), {m, m}), e = At(t, 0, 4, Color::white(), {0, m});
    r.DrawTriangle(s, a, b, d);
    r.DrawTriangle(s, d, e, a);
    EXPECT_TRUE(SameColor(t.GetPixel(c.pixel[0], c.pixel[1]), c.expected, 1)) << c.name;
  }
}

TEST(TriangleRasterizerTest, InterpolatesPerspectiveCorrectly) {
  // The right edge is three times as far (w = 3): at screen fraction s the surface parameter is
  // s / (3 - 2 s), not s.
  RasterTarget t(8, 1);
  TriangleRasterizer r(t);
  // The last argument is w. The target is one row high, so the shade varies along x alone.
  RasterVertex a = At(t, 0, 0, Color::black(), {}, 0, 1), b = At(t, 8, 0, Color::white(), {}, 0, 3),
               c = At(t, 8, 1, Color::white(), {}, 0, 3), d = At(t, 0, 1, Color::black(), {}, 0, 1);
  RasterState s = FullTarget(t);
  s.blend = BlendMode::Opaque;
  r.DrawTriangle(s, a, b, c);
  r.DrawTriangle(s, c, d, a);
  for (int x = 0; x < 8; ++x) {
    float f = (static_cast<float>(x) + 0.5f) / 8.0f;
    // Colour / w and 1 / w are what run linearly across the screen. At pixel 4, f = 0.5625 gives
    // 0.5625 / 1.875 = 0.3 and a red of 76.5, where plain screen interpolation would give about
    // 143.
    float expected = f / (3.0f - 2.0f * f) * 255.0f;
    EXPECT_NEAR(t.GetPixel(x, 0).r, expected, 1.0f) << "pixel " << x;
  }
}

TEST(TriangleRasterizerTest, ClipsToTheViewVolumeAndTheScissor) {
  // A quad whose upper half lies in front of the near plane (z < -w) shows its lower half.
  {
    RasterTarget t(8, 8);
    TriangleRasterizer r(t);
    // z falls from 0 at the bottom to -2 at the top and passes -1 at y = 4: row 3's centre has z =
    // -0.875 and is drawn, row 4's has -1.125 and is cut. Both triangles cross the plane, so they
    // have to be cut and not dropped whole.
    RasterVertex a = At(t, 0, 0, Color::white(), {}, 0), b = At(t, 8, 0, Color::white(), {}, 0),
                 c = At(t, 8, 8, Color::white(), {}, -2), d = At(t, 0, 8, Color::white(), {}, -2);
    r.DrawTriangle(FullTarget(t), a, b, c);
    r.DrawTriangle(FullTarget(t), c, d, a);
    for (int y = 0; y < 8; ++y)
      EXPECT_EQ(t.GetPixel(3, y).a != 0, y < 4) << "row " << y << "\n" << Coverage(t);
  }
  struct Case {
    const char* name;
    std::array<Vector2, 3> points;
    PixelRect scissor;
    int expectedPixels;
  };
  const float far = 1e6f, nan = std::numeric_limits<float>::quiet_NaN();
  // This scissor reaches past the target on all sides, so the target's own bounds have to limit
  // the drawing.
  const PixelRect all{-1000, -1000, 1000, 1000};
  // The huge triangle has corners a million pixels out and still fills exactly 8 x 8 = 64 pixels.
  // A single coordinate that is not a number drops the whole triangle. The scissor is half open:
  // {2, 2, 4, 5} keeps columns 2 and 3 and rows 2 to 4, so 2 x 3 = 6 pixels.
  const Case cases[] = {
      {"huge triangle covers everything", {{{-far, -far}, {far, -far}, {0, far}}}, all, 64},
      {"off to the side draws nothing", {{{20, 0}, {30, 0}, {20, 8}}}, all, 0},
      {"not a number draws nothing", {{{0, 0}, {nan, 0}, {0, 8}}}, all, 0},
      {"scissor keeps its pixels", {{{-far, -far}, {far, -far}, {0, far}}}, {2, 2, 4, 5}, 6},
  };
  for (const Case& c : cases) {
    RasterTarget t(8, 8);
    TriangleRasterizer r(t);
    RasterState s = FullTarget(t);
    s.scissor = c.scissor;
    r.DrawTriangle(s, At(t, c.points[0].x, c.points[0].y), At(t, c.points[1].x, c.points[1].y),
                   At(t, c.points[2].x, c.points[2].y));
    EXPECT_EQ(r.pixelsWritten(), c.expectedPixels) << c.name << "\n" << Coverage(t);
  }
}

TEST(TriangleRasterizerTest, WorkersDrawTheSamePictureAsOneThread) {
  // Overlapping blended triangles large enough to be split into bands, textured and not.
  const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 255, 60};
  // Draws the same scene for either argument; with a null pointer the rasterizer works without
  // helpers and gives the reference.
  auto draw = [&](RasterWorkers* workers) {
    // 257 rows cannot be shared evenly among two, three or four threads, so the bands differ in
    // height.
    RasterTarget t(300, 257);
    TriangleRasterizer r(t, workers);
    RasterState s = FullTarget(t);
    // The blended triangles overlap, so their order shows in the colours, and workers have to keep
    // that order within a row.
    for (int i = 0; i < 6; ++i) {
      float f = static_cast<float>(i);
      s.texture = i % 2 ? TextureView{pixels, 2, 2} : TextureView();
      r.DrawTriangle(s, At(t, -10 + 20 * f, -5, Color(1, 0.5f, 0.2f, 0.6f), {0, 0}),
                     At(t, 310 - 15 * f, 40 + 7 * f, Color(0.2f, 1, 0.5f, 0.7f), {1, 0}),
                     At(t, 30 + 11 * f, 262, Color(0.5f, 0.2f, 1, 0.8f), {0.5f, 1}));
      // A clear between the draws lands between them, however the rows are shared out.
      if (i == 2) {
        const Color32 grey(90, 90, 90, 255);
        // The clear goes through the rasterizer and not straight to the target, which is what
        // keeps it after the third triangle and before the fourth.
        r.Clear({40, 30, 200, 240}, &grey, nullptr, nullptr);
      }
    }
    // Draws may still be waiting at this point, so the colours and the count are read after the
    // flush.
    r.Flush();
    return std::make_pair(t.colors(), r.pixelsWritten());
  };
  RasterWorkers workers(3);
  auto alone = draw(nullptr);
  auto shared = draw(&workers);
  EXPECT_EQ(alone.second, shared.second);
  // The colours have to match exactly: a band may not round differently at its border or blend a
  // row twice.
  EXPECT_TRUE(alone.first == shared.first);
}

}  // namespace
}  // namespace engine
