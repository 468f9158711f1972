/*
 * Checks ray, sphere cast and overlap queries: what they hit, in which order, at what distance and
 * with which filters. Most scenes line up unit boxes along z, so a box centred at z 6 is expected
 * at distance 5.5. No test steps the world, which means that a query must see transforms, scales,
 * layers and enabled flags as they stand at the call. Refused arguments are told apart from plain
 * misses by counting logged errors.
 */
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/transform.h"
#include "engine/math/math_test_util.h"
#include "physics_test_util.h"

namespace physics_test {
namespace {

using mathtest::Near;

class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, HitsTheNearestColliderInTheMask) {
  BoxCollider* player = MakeBox("Player", {0, 0, 3}, {1, 1, 1});
  player->gameObject()->set_layer(LayerMask::NameToLayer("Player"));
  BoxCollider* ragdoll = MakeBox("Ragdoll", {0, 0, 4}, {1, 1, 1});
  ragdoll->gameObject()->set_layer(LayerMask::NameToLayer("Ragdoll"));
  BoxCollider* near = MakeBox("Near", {0, 0, 6}, {1, 1, 1});
  MakeBox("Far", {0, 0, 10}, {1, 1, 1});
  // The inverted mask keeps every layer but these two, so the ray passes the two closer boxes and
  // stops at Near, whose front face is at 6 - 0.5 = 5.5.
  const int notCharacter = ~LayerMask::GetMask("Player", "Ragdoll");

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Mathf::Infinity,
                               notCharacter));
  EXPECT_EQ(hit.collider.get(), near);
  EXPECT_EQ(hit.transform.get(), near->transform());
  // A collider with no Rigidbody leaves this null, and the hit's transform is then the collider's
  // own.
  EXPECT_EQ(hit.rigidbody.get(), nullptr);
  EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
  EXPECT_TRUE(Near(hit.point, {0, 0, 5.5f}));
  EXPECT_TRUE(Near(hit.normal, {0, 0, -1}));

  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 2}), hit));  // default mask, any length
  EXPECT_EQ(hit.collider.get(), player);
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100,
                               LayerMask::GetMask("Ragdoll")));
  EXPECT_EQ(hit.collider.get(), ragdoll);
  // Boxes lie on the ray, but none is on the Water layer, so the mask alone causes the miss.
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 100,
                                LayerMask::GetMask("Water")));
}

TEST_F(RaycastTest, TriggersFollowTheQueryAndTheGlobalSetting) {
  MakeBox("Trigger", {0, 0, 3}, {1, 1, 1})->set_isTrigger(true);
  MakeBox("Wall", {0, 0, 6}, {1, 1, 1});
  struct Case {
    QueryTriggerInteraction query;
    bool global;
    const char* expected;
  };
  // Ignore and Collide are each paired with the opposite global value to show that an explicit
  // query wins; the global setting decides only under UseGlobal.
  const Case cases[] = {
      {QueryTriggerInteraction::UseGlobal, true, "Trigger"},
      {QueryTriggerInteraction::UseGlobal, false, "Wall"},
      {QueryTriggerInteraction::Ignore, true, "Wall"},
      {QueryTriggerInteraction::Collide, false, "Trigger"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "query " << static_cast<int>(c.query) << " global "
                                    << c.global);
    Physics::set_queriesHitTriggers(c.global);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100,
                                 Physics::DefaultRaycastLayers, c.query));
    EXPECT_EQ(hit.collider->name(), c.expected);
    std::vector<RaycastHit> all = Physics::RaycastAll(Ray(Vector3::zero(), Vector3::forward()),
                                                      100, Physics::AllLayers, c.query);
    // RaycastAll must filter the same way: trigger and wall together make two hits, the wall alone
    // makes one.
    EXPECT_EQ(all.size(), std::string(c.expected) == "Trigger" ? 2u : 1u);
  }
}

TEST_F(RaycastTest, GroundRayOfOneUnitFindsTheRoadBelow) {
  const int road = LayerMask::NameToLayer("Road");
  BoxCollider* segment = MakeBox("Road", {0, -0.5f, 0}, {4, 1, 20});  // top at y = 0
  segment->gameObject()->set_layer(road);
  CapsuleCollider* body = GameObject::New("Hero")->AddComponent<CapsuleCollider>();
  body->gameObject()->set_layer(LayerMask::NameToLayer("Player"));
  struct Case {
    float height;
    int mask;
    bool hit;
  };
  // The ray is one unit long and the road's top is at y 0, so the start height equals the hit
  // distance. From 0.99 it just arrives; from 1.2 it ends at y 0.2.
  const Case cases[] = {
      {0.8f, LayerMask::GetMask("Road"), true},
      {0.99f, LayerMask::GetMask("Road"), true},
      {1.2f, LayerMask::GetMask("Road"), false},  // out of reach
      {0.8f, LayerMask::GetMask("Default"), false},
      {0.8f, ~LayerMask::GetMask("Player", "Ragdoll"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "height " << c.height << " mask " << c.mask);
    body->transform()->set_position({1, c.height, 2});
    RaycastHit hit;
    // The ray starts at the centre of the hero's own capsule, which must not be reported even
    // though the last mask is the sort used to skip characters.
    bool got = Physics::Raycast(body->transform()->position(), Vector3::down(), hit, 1.0f, c.mask,
                                QueryTriggerInteraction::Ignore);
    ASSERT_EQ(got, c.hit);
    if (got) {
      EXPECT_EQ(hit.collider.get(), segment);
      EXPECT_NEAR(hit.distance, c.height, 1e-4f);
      EXPECT_TRUE(Near(hit.point, {1, 0, 2}));
      EXPECT_TRUE(Near(hit.normal, Vector3::up()));
    }
  }
}

TEST_F(RaycastTest, IgnoreRaycastLayerIsOutsideTheDefaultMask) {
  // Layer 2 is missing from the default mask that the short overload uses, so the box is found
  // only when AllLayers is passed.
  MakeBox("Hidden", {0, 0, 3}, {1, 1, 1})->gameObject()->set_layer(2);
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 10, Physics::AllLayers));
}

TEST_F(RaycastTest, RaycastAllReturnsEveryHitNearestFirst) {
  // Created farthest first, so that creation order cannot pass for distance order. Aside spans x
  // 2.5 to 3.5 and stays clear of the ray.
  MakeBox("C", {0, 0, 9}, {1, 1, 1});
  MakeBox("A", {0, 0, 3}, {1, 1, 1});
  MakeSphere("B", {0, 0, 6}, 0.5f);
  MakeBox("Aside", {3, 0, 6}, {1, 1, 1});
  std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3::zero(), Vector3::forward());
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->name(), "A");
  EXPECT_EQ(hits[1].collider->name(), "B");
  EXPECT_EQ(hits[2].collider->name(), "C");
  EXPECT_NEAR(hits[1].distance, 5.5f, 1e-4f);
  // A and B are met at 2.5 and 5.5, but C's face at 8.5 is beyond the limit of 7.
  EXPECT_EQ(Physics::RaycastAll(Vector3::zero(), Vector3::forward(), 7.0f).size(), 2u);
}

TEST_F(RaycastTest, ShapesFollowRotationAndScale) {
  // A unit box stretched four times along x, then turned so that its long side runs along z.
  BoxCollider* box = MakeBox("Long", Vector3::zero(), {1, 1, 1}, Quaternion::Euler(0, 90, 0));
  box->transform()->set_localScale({4, 1, 1});
  // Scaled by the largest axis: radius 0.5 * 3.
  SphereCollider* ball = MakeSphere("Ball", {20, 0, 0}, 0.5f);
  ball->transform()->set_localScale({1, 3, 2});
  CapsuleCollider* pill = GameObject::New("Pill")->AddComponent<CapsuleCollider>();
  pill->transform()->set_position({40, 0, 0});
  pill->set_height(4);
  // Direction 2 lays the capsule along z. With height 4 its ends are at z -2 and 2, hence 8 from z
  // -10.
  pill->set_direction(2);
  struct Case {
    Vector3 origin, direction;
    const Collider* target;
    float distance;
  };
  // The last case checks the cap's curve. The cap is centred at z 1.5 with radius 0.5, so at z 1.9
  // the offset is 0.4 and the surface height is sqrt(0.25 - 0.16) = 0.3, giving 10 - 0.3 = 9.7.
  const Case cases[] = {
      {{-10, 0, 0}, Vector3::right(), box, 9.5f},
      {{0, 0, -10}, Vector3::forward(), box, 8.0f},
      {{0, 10, 1.9f}, Vector3::down(), box, 9.5f},
      {{20, 0, -10}, Vector3::forward(), ball, 8.5f},
      {{20, 10, 0}, Vector3::down(), ball, 8.5f},
      {{40, 0, -10}, Vector3::forward(), pill, 8.0f},
      {{40, 10, 0}, Vector3::down(), pill, 9.5f},
      {{40, 10, 1.9f}, Vector3::down(), pill, 9.7f},  // over the rounded end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.origin << " towards " << c.direction);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
    EXPECT_EQ(hit.collider.get(), c.target);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  }
  Bounds b = box->bounds();
  // Bounds are aligned to the world axes, so after the quarter turn the long half-size of 2
  // appears in z, not x.
  EXPECT_TRUE(Near(b.extents, {0.5f, 0.5f, 2.0f}));
  EXPECT_TRUE(Near(box->ClosestPoint({0, 0, 5}), {0, 0, 2}));
  EXPECT_TRUE(Near(box->ClosestPoint({0.1f, 0.2f, 1.5f}), {0.1f, 0.2f, 1.5f}));  // inside
  // The scaled radius is 1.5, so the closest surface point below y 5 is at y 1.5.
  EXPECT_TRUE(Near(ball->ClosestPoint({20, 5, 0}), {20, 1.5f, 0}));
}

TEST_F(RaycastTest, ARayStartingInsideAColliderPassesOutOfIt) {
  BoxCollider* around = MakeBox("Around", Vector3::zero(), {2, 2, 2});
  MakeBox("Ahead", {0, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_EQ(hit.collider->name(), "Ahead");
  // The collider's own Raycast follows the same rule: the ray leaves through the face at z 1, well
  // within 10, yet that does not count as a hit.
  EXPECT_FALSE(around->Raycast(Ray(Vector3::zero(), Vector3::forward()), hit, 10));
  EXPECT_TRUE(around->Raycast(Ray({0, 0, -5}, Vector3::forward()), hit, 10));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  // The near face is at z -1, 4 units from the start, so a limit of 3.9 stops just short.
  EXPECT_FALSE(around->Raycast(Ray({0, 0, -5}, Vector3::forward()), hit, 3.9f));
}

TEST_F(RaycastTest, HitNamesTheRigidbodyAndItsTransform) {
  GameObject* body = GameObject::New("Body");
  Rigidbody* rb = body->AddComponent<Rigidbody>();
  rb->set_isKinematic(true);
  BoxCollider* part = MakeBox("Part", {0, 0, 5}, {1, 1, 1});
  // The collider sits on the child and the Rigidbody on the parent. The hit keeps the child's
  // collider but reports the parent's body and transform.
  part->transform()->SetParent(body->transform());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_EQ(hit.collider.get(), part);
  EXPECT_EQ(hit.rigidbody.get(), rb);
  EXPECT_EQ(hit.transform.get(), body->transform());
}

TEST_F(RaycastTest, DisabledAndInactiveCollidersAreNotHit) {
  BoxCollider* box = MakeBox("Box", {0, 0, 5}, {1, 1, 1});
  box->set_enabled(false);
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  box->set_enabled(true);
  box->gameObject()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  box->gameObject()->SetActive(true);
  EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  // DestroyImmediate takes effect at once, so the ray below needs no frame in between to miss the
  // box.
  Object::DestroyImmediate(box->gameObject());
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
}

TEST_F(RaycastTest, SphereCastTouchesWhatTheRayMisses) {
  MakeBox("Edge", {0.8f, 0, 5}, {1, 1, 1});  // spans x 0.3 .. 1.3
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(Vector3::zero(), 0.5f, Vector3::forward(), hit));
  // The sphere first touches the box's near vertical edge at x 0.3: 0.3^2 + 0.4^2 = 0.5^2.
  EXPECT_NEAR(hit.distance, 4.1f, 1e-3f);
  EXPECT_TRUE(Near(hit.point, {0.3f, 0, 4.5f}, 1e-3f));
  // Contact comes at 4.1, so a cast of 4.0 ends before it.
  EXPECT_FALSE(Physics::SphereCast(Ray(Vector3::zero(), Vector3::forward()), 0.5f, 4.0f));
  // The box begins 0.3 to the side of the path, and a radius of 0.25 slips past it.
  EXPECT_FALSE(Physics::SphereCast(Ray(Vector3::zero(), Vector3::forward()), 0.25f, 10.0f));
  // Face on: the distance is to where the sphere's front meets the face.
  ASSERT_TRUE(Physics::SphereCast(Ray({0.8f, 0, 0}, Vector3::forward()), 0.5f, hit));
  // The distance is how far the centre travels: the face at z 4.5 less the radius of 0.5.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_TRUE(Near(hit.normal, Vector3::back()));
  EXPECT_EQ(Physics::SphereCastAll(Ray(Vector3::zero(), Vector3::forward()), 0.5f).size(), 1u);
}

TEST_F(RaycastTest, OverlapSphereFindsTouchingCollidersInTheMask) {
  MakeBox("Box", {2, 0, 0}, {2, 2, 2});        // nearest face at x 1
  MakeSphere("Ball", {0, 2.4f, 0}, 0.5f);      // 1.9 from the centre
  MakeSphere("Away", {0, -5, 0}, 0.5f);
  BoxCollider* water = MakeBox("Pool", {-1.5f, 0, 0}, {1, 1, 1});
  water->gameObject()->set_layer(LayerMask::NameToLayer("Water"));
  // Box and Pool each have a face 1 away, inside the radius of 1.5, while Ball at 1.9 is outside.
  // As the two are equally near, the checks below also pin their order to creation order.
  std::vector<Collider*> found = Physics::OverlapSphere(Vector3::zero(), 1.5f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->name(), "Box");
  EXPECT_EQ(found[1]->name(), "Pool");
  // The larger radius now takes in Ball, and the mask drops Pool, so the count is still two.
  EXPECT_EQ(Physics::OverlapSphere(Vector3::zero(), 2.0f, ~LayerMask::GetMask("Water")).size(),
            2u);
  EXPECT_TRUE(Physics::CheckSphere(Vector3::zero(), 1.0f));  // touching the box face counts
  // The closest shape is Box, whose edge at (1, -1) is about 1.41 away.
  EXPECT_FALSE(Physics::CheckSphere({0, -2, 0}, 1.0f));
}

TEST_F(RaycastTest, BadArgumentsAreRefusedWithAnError) {
  // A box in the ray's path means that the false results below come from the arguments and not
  // from an empty scene.
  MakeBox("Box", {0, 0, 5}, {1, 1, 1});
  const float nan = std::nanf("");
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::zero()));
  EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, Vector3::forward()));
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), nan));
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), -1.0f));  // plain miss
  RaycastHit hit;
  EXPECT_FALSE(Physics::SphereCast(Vector3::zero(), -1.0f, Vector3::forward(), hit));
  EXPECT_TRUE(Physics::OverlapSphere({nan, 0, 0}, 1.0f).empty());
  // Zero direction, NaN origin, NaN length, negative radius and NaN centre make five; the negative
  // length is a silent miss.
  EXPECT_EQ(log->Count(LogType::Error), 5);
}

}  // namespace
}  // namespace physics_test
