/*
 * Checks the pure geometry behind the mesh UI elements: ear cutting, point-in-polygon, polygon
 * clipping and segment intersection. The code under test is called directly on literal points,
 * with no engine fixture, so no test depends on scene state or on another test. Triangulation
 * results are index triples into the input points, while clipping and intersection write into an
 * output argument and return whether they found anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/graphics/image_util.h"
#include "ui/graphics/triangulator.h"

namespace {
using engine::Vector2;

TEST(TriangulatorTest, CutsEarsInTheDocumentedOrder) {
  struct Case {
    const char* name;
    std::vector<Vector2> points;
    std::vector<int> triangles;
  };
  // Both squares come out as clockwise triangles although their input winding differs: 3, 2, 1 in
  // the first is (0,1), (1,1), (1,0), the same corners as 0, 1, 2 in the second. Fewer than three
  // points, or points without area, give an empty list.
  const Case cases[] = {
      {"counter-clockwise square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {3, 2, 1, 1, 0, 3}},
      {"clockwise square", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {0, 1, 2, 2, 3, 0}},
      {"two points", {{0, 0}, {1, 0}}, {}},
      {"points on a line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Triangulator(c.points).Triangulate(), c.triangles) << c.name;
}

TEST(TriangulatorTest, ConcavePolygonGivesOneTriangleFewerThanItsCorners) {
  // An L shape: 6 corners, 4 triangles covering area 3.
  std::vector<Vector2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  std::vector<int> t = Triangulator(l).Triangulate();
  // A simple polygon of n corners is cut into n - 2 triangles, here 4, with 3 indices for each.
  ASSERT_EQ(t.size(), 12u);
  float area = 0;
  for (size_t i = 0; i < t.size(); i += 3) {
    Vector2 a = l[t[i]], b = l[t[i + 1]], c = l[t[i + 2]];
    // Half the cross product is the triangle's area, and fabs makes the winding irrelevant. The
    // sum must equal 2 * 2 - 1 * 1 = 3; an ear cut across the notch would change it.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  EXPECT_FLOAT_EQ(area, 3);
}

TEST(PolygonContainsTest, CountsCrossingsStrictlyToTheRight) {
  const std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  struct Case {
    Vector2 p;
    bool inside;
  };
  // A point on the left edge is inside and one on the right edge is not. From (0, 0.5) the one
  // crossing to the right is at x = 1, an odd count; from (1, 0.5) that crossing is not strictly
  // to the right, so the count is 0.
  const Case cases[] = {{{0.5f, 0.5f}, true}, {{0, 0.5f}, true},  {{1, 0.5f}, false},
                        {{1.5f, 0.5f}, false}, {{0.5f, 1.5f}, false}, {{-0.1f, 0.5f}, false}};
  for (const Case& c : cases) EXPECT_EQ(ImageUtil::Contains(c.p, square), c.inside) << c.p.x << "," << c.p.y;
  EXPECT_FALSE(ImageUtil::Contains({0, 0}, {}));
}

TEST(PolygonClipTest, OverlapInsideAndOutside) {
  const std::vector<Vector2> area{{0, 0}, {0, 2}, {2, 2}, {2, 0}};
  std::vector<Vector2> out;

  EXPECT_FALSE(ImageUtil::PolygonClip({{5, 5}, {6, 5}, {6, 6}}, area, out));
  EXPECT_TRUE(out.empty());

  // Fully inside: its own hull, clockwise from the leftmost corner, closed by that corner.
  ASSERT_TRUE(ImageUtil::PolygonClip({{0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 1.5f}, {0.5f, 1.5f}}, area, out));
  EXPECT_EQ(out.front(), out.back());
  EXPECT_EQ(out.size(), 5u);
  for (const Vector2& p : out) {
    EXPECT_TRUE(p.x == 0.5f || p.x == 1.5f);
    EXPECT_TRUE(p.y == 0.5f || p.y == 1.5f);
  }

  // Half over the right edge: clipped at x = 2.
  ASSERT_TRUE(ImageUtil::PolygonClip({{1, 0.5f}, {3, 0.5f}, {3, 1.5f}, {1, 1.5f}}, area, out));
  float maxX = 0;
  for (const Vector2& p : out) maxX = std::max(maxX, p.x);
  // Equality proves two things: no point lies beyond the edge, and the clipped shape still reaches
  // it.
  EXPECT_FLOAT_EQ(maxX, 2);
}

TEST(SegmentIntersectionTest, HandlesVerticalAndParallelSegments) {
  Vector2 hit;
  EXPECT_TRUE(ImageUtil::GetIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, hit));
  EXPECT_EQ(hit, Vector2(1, 1));
  // A vertical segment has no finite slope, so it needs its own handling.
  EXPECT_TRUE(ImageUtil::GetIntersection({1, -1}, {1, 1}, {0, 0}, {2, 0}, hit));
  EXPECT_EQ(hit, Vector2(1, 0));
  EXPECT_FALSE(ImageUtil::GetIntersection({0, 0}, {0, 1}, {1, 0}, {1, 1}, hit));
  EXPECT_FALSE(ImageUtil::GetIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2}, hit));
  // A miss writes zero, so the (1, 0) of the earlier hit does not survive in the output.
  EXPECT_EQ(hit, Vector2::zero());
}

}  // namespace
