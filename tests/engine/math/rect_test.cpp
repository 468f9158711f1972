/*
 * Checks the rectangle type, which is built from a corner and a size and derives its far edges
 * from them. Setters are run on a fresh copy of one rectangle and compared with the whole expected
 * result, so an edge that moves by mistake shows up. Containment and overlap are tested around the
 * borders and with negative sizes, which need an extra flag to be accepted.
 */
#include "engine/math/rect.h"

#include <gtest/gtest.h>

#include <functional>

#include "math_test_util.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(RectTest, DerivedEdgesAndPoints) {
  Rect r(1, 2, 3, 4);
  EXPECT_EQ(r.xMin(), 1.0f);
  EXPECT_EQ(r.xMax(), 4.0f);
  EXPECT_EQ(r.yMin(), 2.0f);
  EXPECT_EQ(r.yMax(), 6.0f);
  EXPECT_TRUE(Near(r.center(), {2.5f, 4}));
  EXPECT_TRUE(Near(r.size(), {3, 4}));
  EXPECT_TRUE(Near(r.position(), {1, 2}));
  EXPECT_TRUE(Near(r.min(), {1, 2}));
  EXPECT_TRUE(Near(r.max(), {4, 6}));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), r);
  EXPECT_EQ(r.ToString(), "(x:1.00, y:2.00, width:3.00, height:4.00)");
}

TEST(RectTest, EdgeSettersKeepTheOppositeEdge) {
  struct Case {
    const char* name;
    std::function<void(Rect&)> apply;
    Rect expected;
  };
  // Moving one edge changes the size: with xMax fixed at 4, SetXMin(0) makes the width 4.
  // SetCenter and SetPosition keep the size, so centring 3 by 4 on the origin puts the corner at
  // (-1.5, -2).
  const Case cases[] = {
      {"SetXMin", [](Rect& r) { r.SetXMin(0); }, {0, 2, 4, 4}},
      {"SetXMax", [](Rect& r) { r.SetXMax(10); }, {1, 2, 9, 4}},
      {"SetYMin", [](Rect& r) { r.SetYMin(5); }, {1, 5, 3, 1}},
      {"SetYMax", [](Rect& r) { r.SetYMax(3); }, {1, 2, 3, 1}},
      {"SetMin", [](Rect& r) { r.SetMin({0, 0}); }, {0, 0, 4, 6}},
      {"SetMax", [](Rect& r) { r.SetMax({5, 5}); }, {1, 2, 4, 3}},
      {"SetCenter", [](Rect& r) { r.SetCenter({0, 0}); }, {-1.5f, -2, 3, 4}},
      {"SetPosition", [](Rect& r) { r.SetPosition({7, 8}); }, {7, 8, 3, 4}},
      {"SetSize", [](Rect& r) { r.SetSize({1, 1}); }, {1, 2, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rect r(1, 2, 3, 4);
    c.apply(r);
    EXPECT_EQ(r, c.expected) << r;
  }
}

TEST(RectTest, ContainsIsHalfOpen) {
  Rect r(0, 0, 10, 5);
  struct Case {
    Vector2 p;
    bool inside;
  };
  // Minimum edges are inside and maximum edges outside, so a point on a shared border belongs to
  // just one of two adjoining rectangles.
  const Case cases[] = {
      {{0, 0}, true},      {{10, 0}, false}, {{5, 5}, false},     {{9.99f, 4.99f}, true},
      {{-0.01f, 1}, false}, {{5, 2.5f}, true}, {{5, -0.001f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p);
    EXPECT_EQ(r.Contains(c.p), c.inside);
    EXPECT_EQ(r.Contains(Vector3(c.p.x, c.p.y, 99.0f)), c.inside);  // z is ignored
  }
  // This covers 0 to 10 by 0 to 5, but its xMin is 10 and its xMax 0, so no point passes the plain
  // test.
  Rect flipped(10, 5, -10, -5);
  EXPECT_FALSE(flipped.Contains(Vector3(5, 2, 0), false));
  EXPECT_TRUE(flipped.Contains(Vector3(5, 2, 0), true));
}

TEST(RectTest, OverlapsNeedsSharedArea) {
  Rect r(0, 0, 10, 10);
  struct Case {
    Rect other;
    bool overlaps;
  };
  // Touching is not overlapping: {10, 0, 5, 5} meets the rectangle only along x = 10.
  const Case cases[] = {
      {{5, 5, 10, 10}, true}, {{10, 0, 5, 5}, false}, {{20, 20, 1, 1}, false},
      {{2, 2, 1, 1}, true},   {{-5, -5, 30, 30}, true}, {{0, -3, 10, 3}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.other);
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
  }
  Rect flipped(15, 15, -10, -10);  // covers 5..15
  EXPECT_FALSE(r.Overlaps(flipped, false));
  EXPECT_TRUE(r.Overlaps(flipped, true));
}

TEST(RectTest, NormalizedCoordinatesClampToTheRect) {
  Rect r(10, 20, 100, 50);
  EXPECT_TRUE(Near(Rect::NormalizedToPoint(r, {0.5f, 0.5f}), {60, 45}));
  // The input is clamped to (1, 0) first, giving 10 + 100 = 110 and 20.
  EXPECT_TRUE(Near(Rect::NormalizedToPoint(r, {2, -1}), {110, 20}));
  EXPECT_TRUE(Near(Rect::PointToNormalized(r, {60, 45}), {0.5f, 0.5f}));
  // Unclamped this would be (-0.1, 19.6).
  EXPECT_TRUE(Near(Rect::PointToNormalized(r, {0, 1000}), {0, 1}));
}

}  // namespace
}  // namespace engine
