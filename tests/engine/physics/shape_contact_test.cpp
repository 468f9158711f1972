/*
 * Checks two collision queries against contacts worked out by hand. Penetrate is run over a table
 * of shape pairs; where it reports a contact, the depth and normal are then used to push the first
 * shape clear, and the pair is asked again in swapped order. SphereCastShape is swept along +x at
 * a box so that it meets a face, an edge, a corner or nothing.
 */
#include "engine/physics/shape_contact.h"

#include <gtest/gtest.h>

#include "engine/physics/shape_raycast.h"
#include "engine/math/math_test_util.h"

namespace engine {
namespace {

using mathtest::Near;

// The half extents run along the box's own axes, which are the world axes turned by q.
WorldShape Box(Vector3 c, Vector3 half, Quaternion q = Quaternion::identity()) {
  const Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
  return WorldShape::Box(c, axes, half);
}

TEST(ShapeContactTest, DepthAndNormalPointOutOfTheSecondShape) {
  struct Case {
    const char* name;
    WorldShape a, b;
    bool touch;
    // A negative depth marks a contact with no exact answer in the table: it must then be
    // positive, with a normal close to straight up.
    float depth;
    Vector3 normal;
  };
  // Past the box corner, the centre (2.3, 1.3) is 0.3 and 0.3 from the edge at (2, 1), so 0.424 of
  // the 0.5 radius is used up. With the centre inside at y 0.8, the way out is 0.2 to the top face
  // plus the radius: 0.7.
  const Case cases[] = {
      {"spheres", WorldShape::Sphere({1.5f, 0, 0}, 1), WorldShape::Sphere({0, 0, 0}, 1), true,
       0.5f, {1, 0, 0}},
      {"spheres apart", WorldShape::Sphere({2.5f, 0, 0}, 1), WorldShape::Sphere({}, 1), false, 0,
       {}},
      {"sphere on box", WorldShape::Sphere({0, 1.4f, 0}, 0.5f), Box({}, {2, 1, 2}), true, 0.1f,
       {0, 1, 0}},
      {"sphere past box corner", WorldShape::Sphere({2.3f, 1.3f, 0}, 0.5f), Box({}, {2, 1, 2}),
       true, 0.5f - 0.4242641f, Vector3(1, 1, 0).normalized()},
      {"sphere centre inside box", WorldShape::Sphere({0, 0.8f, 0}, 0.5f), Box({}, {2, 1, 2}),
       true, 0.7f, {0, 1, 0}},
      {"standing capsule on box", WorldShape::Capsule({0, 1.4f, 0}, {0, 3, 0}, 0.5f),
       Box({}, {2, 1, 2}), true, 0.1f, {0, 1, 0}},
      {"lying capsule on tilted box", WorldShape::Capsule({-1, 1.5f, 0}, {1, 1.5f, 0}, 0.5f),
       Box({}, {2, 1, 2}, Quaternion::AngleAxis(10, Vector3::forward())), true, -1, {}},
      {"capsules crossed", WorldShape::Capsule({0, 0, -1}, {0, 0, 1}, 0.5f),
       WorldShape::Capsule({-1, 0.8f, 0}, {1, 0.8f, 0}, 0.5f), true, 0.2f, {0, -1, 0}},
      {"boxes stacked", Box({0, 1.9f, 0}, {0.5f, 0.5f, 0.5f}), Box({}, {2, 1.5f, 2}), true,
       0.1f, {0, 1, 0}},
      {"boxes turned apart", Box({0, 2.3f, 0}, {0.5f, 0.5f, 0.5f},
                                 Quaternion::AngleAxis(45, Vector3::forward())),
       Box({}, {2, 1.5f, 2}), false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = Penetrate(c.a, c.b);
    ASSERT_EQ(got.has_value(), c.touch);
    if (!got) continue;
    EXPECT_NEAR(got->normal.magnitude(), 1.0f, 1e-4f);
    if (c.depth >= 0) {
      EXPECT_NEAR(got->depth, c.depth, 1e-3f);
      EXPECT_TRUE(Near(got->normal, c.normal, 1e-3f));
    } else {
      EXPECT_GT(got->depth, 0.0f);
      EXPECT_GT(got->normal.y, 0.9f);
    }
    // Moving the first shape out along the normal separates the two.
    WorldShape moved = c.a.Moved({}, Quaternion::identity(), got->normal * (got->depth + 1e-3f));
    // The extra 1e-3 leaves a small gap, so the result does not hang on rounding at exact touch.
    EXPECT_FALSE(Penetrate(moved, c.b).has_value());
    // Asked the other way round, the same contact with the normal reversed.
    auto back = Penetrate(c.b, c.a);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->depth, got->depth, 1e-3f);
    EXPECT_TRUE(Near(back->normal, -got->normal, 1e-3f));
  }
}

TEST(ShapeContactTest, SphereCastAgainstABoxMeetsFacesEdgesAndCorners) {
  WorldShape box = Box({}, {1, 1, 1});
  struct Case {
    Vector3 origin;
    float distance;
    // The contact point lies on the box, not at the sphere's centre.
    Vector3 point;
  };
  const Case cases[] = {
      {{-5, 0, 0}, 3.5f, {-1, 0, 0}},               // face
      {{-5, 1.3f, 0}, 4.0f - 0.4f, {-1, 1, 0}},     // edge: 0.3^2 + 0.4^2 = 0.5^2
      {{-5, 1.3f, 1.3f}, 4.0f - 0.2645751f, {-1, 1, 1}},  // corner: 0.3^2 * 2 + d^2 = 0.25
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.origin);
    ShapeRayHit hit;
    ASSERT_TRUE(SphereCastShape(box, c.origin, 0.5f, Vector3::right(), 100, hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_TRUE(Near(hit.point, c.point, 1e-3f));
  }
  ShapeRayHit hit;
  // At y 1.6 the centre passes 0.6 above the top face, more than the radius of 0.5.
  EXPECT_FALSE(SphereCastShape(box, {-5, 1.6f, 0}, 0.5f, Vector3::right(), 100, hit));
  // The centre starts 0.2 from the face, inside the radius, and such a start counts as no hit.
  EXPECT_FALSE(SphereCastShape(box, {-1.2f, 0, 0}, 0.5f, Vector3::right(), 100, hit));  // overlaps
}

}  // namespace
}  // namespace engine
