/*
 * Checks an axis-aligned box kept as a centre plus half-size extents, with min, max and full size
 * derived from them. The growing tests are cumulative: one box is enlarged call after call, so a
 * later expectation depends on the calls before it. The query tests use a cube from -1 to 1 around
 * the origin, which lets hits, distances and closest points be read off by eye. Ray hits come from
 * a table, and both ray overloads must give the same answer.
 */
#include "engine/math/bounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "math_test_util.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(BoundsTest, ConstructedFromCentreAndFullSize) {
  Bounds b({1, 2, 3}, {2, 4, 6});
  EXPECT_TRUE(Near(b.extents, {1, 2, 3}));
  EXPECT_TRUE(Near(b.min(), {0, 0, 0}));
  EXPECT_TRUE(Near(b.max(), {2, 4, 6}));
  EXPECT_TRUE(Near(b.size(), {2, 4, 6}));
  // Replaces centre and extents together: on x the centre is (-1 + 3) / 2 = 1 and the extent (3 -
  // -1) / 2 = 2.
  b.SetMinMax({-1, -1, -1}, {3, 1, 1});
  EXPECT_TRUE(Near(b.center, {1, 0, 0}));
  EXPECT_TRUE(Near(b.extents, {2, 1, 1}));
}

TEST(BoundsTest, EncapsulateGrowsToFit) {
  // A zero-size box still counts as the point at its centre, so the origin stays part of the
  // result.
  Bounds b(Vector3::zero(), Vector3::zero());
  b.Encapsulate(Vector3(1, 2, 3));
  b.Encapsulate(Vector3(-1, -1, -1));
  b.Encapsulate(Vector3(0, 0, 0));  // already inside: no change
  EXPECT_TRUE(Near(b.min(), {-1, -1, -1}));
  EXPECT_TRUE(Near(b.max(), {1, 2, 3}));
  EXPECT_TRUE(Near(b.center, {0, 0.5f, 1}));

  // This box spans x 4 to 6 and y, z -1 to 1, so max x is the one bound that moves.
  b.Encapsulate(Bounds({5, 0, 0}, {2, 2, 2}));
  EXPECT_TRUE(Near(b.min(), {-1, -1, -1}));
  EXPECT_TRUE(Near(b.max(), {6, 2, 3}));

  // The amount is added to the full size, not to the extents: 7 + 2 = 9 on x, or 1 per side.
  b.Expand(2.0f);
  EXPECT_TRUE(Near(b.size(), {9, 5, 6}));
  b.Expand(Vector3(1, 0, 0));
  EXPECT_TRUE(Near(b.size(), {10, 5, 6}));
}

TEST(BoundsTest, ContainmentAndIntersectionIncludeFaces) {
  Bounds b(Vector3::zero(), {2, 2, 2});
  EXPECT_TRUE(b.Contains({1, 1, 1}));
  EXPECT_TRUE(b.Contains({0, 0.5f, -1}));
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
  EXPECT_TRUE(b.Intersects(Bounds({0.5f, 0.5f, 0.5f}, {0.1f, 0.1f, 0.1f})));
  // The x range starts at 2.5 - 0.45 = 2.05, past the face at 1. A gap on one axis is enough to
  // separate the boxes, although y and z overlap.
  EXPECT_FALSE(b.Intersects(Bounds({2.5f, 0, 0}, {0.9f, 10, 10})));
}

TEST(BoundsTest, IntersectRayReportsDistanceToEntry) {
  Bounds box(Vector3::zero(), {2, 2, 2});
  struct Case {
    Vector3 origin, direction;
    bool hit;
    float distance;
  };
  // Diagonal rays enter at a corner or edge: (-3, -3, -3) to (-1, -1, -1) is 2 on each axis, so 2
  // * sqrt(3).
  const float root2 = std::sqrt(2.0f), root3 = std::sqrt(3.0f);
  const Case cases[] = {
      {{-5, 0, 0}, Vector3::right(), true, 4},
      {{0, 0, -3}, Vector3::forward(), true, 2},
      {{-5, 0.5f, 0.5f}, {3, 0, 0}, true, 4},  // direction length does not matter
      {{-5, 1, 0}, Vector3::right(), true, 4},  // grazing a face
      {{-3, -3, -3}, {1, 1, 1}, true, 2 * root3},
      {{5, 5, 0}, {-1, -1, 0}, true, 4 * root2},
      {{0, 0, 0}, Vector3::up(), true, 0},      // starting inside
      {{-5, 2, 0}, Vector3::right(), false, 0},  // parallel, outside the slab
      {{-5, 0, 0}, Vector3::left(), false, 0},   // box is behind
      {{-5, 2, 0}, {1, -1, 0}, false, 0},        // slabs never overlap
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "origin " << c.origin << " dir " << c.direction);
    // Starts at a value no hit can report, so a start inside the box must really write 0.
    float distance = -1.0f;
    bool hit = box.IntersectRay(Ray(c.origin, c.direction), distance);
    EXPECT_EQ(hit, c.hit);
    EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction)), c.hit);
    if (c.hit) {
      EXPECT_NEAR(distance, c.distance, 1e-4f);
    }
  }
}

TEST(BoundsTest, ClosestPointAndDistance) {
  Bounds b(Vector3::zero(), {2, 2, 2});
  EXPECT_TRUE(Near(b.ClosestPoint({5, 0, 0}), {1, 0, 0}));
  EXPECT_TRUE(Near(b.ClosestPoint({5, 5, -5}), {1, 1, -1}));
  EXPECT_TRUE(Near(b.ClosestPoint({0.2f, -0.3f, 0.4f}), {0.2f, -0.3f, 0.4f}));
  EXPECT_FLOAT_EQ(b.SqrDistance({5, 0, 0}), 16.0f);
  // The nearest point is (1, 1, 0), so the squared distance is 2*2 + 2*2 = 8.
  EXPECT_FLOAT_EQ(b.SqrDistance({3, 3, 0}), 8.0f);
  EXPECT_FLOAT_EQ(b.SqrDistance({0.5f, 0, 0}), 0.0f);
}

}  // namespace
}  // namespace engine
