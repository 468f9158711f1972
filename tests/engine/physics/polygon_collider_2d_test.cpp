/*
 * Tests which points a 2D polygon collider covers, for concave outlines, moved and scaled ones,
 * and outlines with a hole. The later test goes through Physics2D to check which collider a point
 * query picks. No test steps the world, so queries have to work from the current transform, paths
 * and enabled state.
 */
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "physics_test_util.h"

namespace physics_test {
namespace {

class PolygonCollider2DTest : public PhysicsTest {
 protected:
  // A "U": a 3 x 3 square with a 1-wide notch cut down from the top to y = 1.
  PolygonCollider2D* MakeU(const std::string& name) {
    auto* p = GameObject::New(name)->AddComponent<PolygonCollider2D>();
    p->set_points({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    return p;
  }
};

TEST_F(PolygonCollider2DTest, ConcaveOutlineContainsOnlyItsArea) {
  PolygonCollider2D* u = MakeU("U");
  struct Case {
    Vector2 point;
    bool inside;
  };
  // The line y = 1 runs along the notch's bottom edge and through both its corners, which a test
  // that counts edge crossings could easily count twice.
  const Case cases[] = {
      {{0.5f, 0.5f}, true},   {{1.5f, 0.5f}, true},  {{2.5f, 2.5f}, true},
      {{0.5f, 2.9f}, true},   {{1.5f, 2.0f}, false},  // in the notch
      {{1.5f, 1.01f}, false}, {{3.5f, 1.0f}, false}, {{-0.1f, 1.0f}, false},
      {{1.5f, 3.5f}, false},  {{2.5f, 1.0f}, true},  // level with the notch's bottom corner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point);
    EXPECT_EQ(u->OverlapPoint(c.point), c.inside);
  }
}

TEST_F(PolygonCollider2DTest, FollowsTheTransformAndTheOffset) {
  PolygonCollider2D* u = MakeU("U");
  u->transform()->set_position({10, 0, 5});  // z does not matter in the plane
  u->transform()->set_localScale({2, 2, 1});
  u->set_offset({-1.5f, 0});  // local outline now spans x -1.5 .. 1.5
  // World x 8 maps back to (8 - 10) / 2 + 1.5 = 0.5 on the original outline, and y 1 to 0.5, which
  // is in the base of the U.
  EXPECT_TRUE(u->OverlapPoint({10 + 2 * -1.0f, 1.0f}));
  EXPECT_FALSE(u->OverlapPoint({10, 3.0f}));  // notch, scaled
  EXPECT_TRUE(u->OverlapPoint({10, 1.0f}));
  EXPECT_FALSE(u->OverlapPoint({1.0f, 1.0f}));
}

TEST_F(PolygonCollider2DTest, AnInnerPathCutsAHole) {
  auto* ring = GameObject::New("Ring")->AddComponent<PolygonCollider2D>();
  ring->set_pathCount(2);
  ring->SetPath(0, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
  // Both paths wind the same way, so the hole comes from nesting and not from a reversed inner
  // path.
  ring->SetPath(1, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  EXPECT_TRUE(ring->OverlapPoint({1.5f, 0}));
  EXPECT_FALSE(ring->OverlapPoint({0, 0}));
  // With two paths, index 2 is already out of range; this and the GetPath below log one error
  // each.
  ring->SetPath(2, {});
  EXPECT_TRUE(ring->GetPath(5).empty());
  EXPECT_EQ(log->Count(LogType::Error), 2);
}

TEST_F(PolygonCollider2DTest, Physics2DFindsTheFirstEnabledColliderUnderAPoint) {
  PolygonCollider2D* a = MakeU("A");
  PolygonCollider2D* b = MakeU("B");
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), a);
  EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0.5f}).size(), 2u);
  a->set_enabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), b);
  b->gameObject()->set_layer(5);
  // Mask 1 holds layer 0 alone, while B is now on layer 5 and A is disabled.
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}, 1), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 2.0f}), nullptr);
}

}  // namespace
}  // namespace physics_test
