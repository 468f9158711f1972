/*
 * Tests how bodies fall, rest, take forces, obey constraints and cope with bad input. A typical
 * test makes a collider, puts a Rigidbody on the same object, runs a known number of 0.02 s steps
 * and compares position or velocity with values worked out by hand. Forces are queued and take
 * effect in the next step, so a result is read after Steps. Tests that loop over cases restart the
 * world so that nothing carries over.
 */
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "engine/math/math_test_util.h"
#include "physics_test_util.h"

namespace physics_test {
namespace {

using mathtest::Near;

class RigidbodyTest : public PhysicsTest {
 protected:
  Rigidbody* MakeBody(Collider* shape) { return shape->gameObject()->AddComponent<Rigidbody>(); }
  BoxCollider* MakeFloor() { return MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
};

TEST_F(RigidbodyTest, FallsWithGravity) {
  Rigidbody* rb = MakeBody(MakeSphere("Ball", {0, 100, 0}, 0.5f));
  Steps(50);  // 1 s
  EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
  // Semi-implicit steps drop g dt^2 n (n + 1) / 2 in n steps: 5.0031 for 50.
  EXPECT_NEAR(rb->position().y, 100.0f - 9.81f * 0.0004f * 50 * 51 / 2, 1e-3f);
  Physics::set_gravity({0, 0, 1});
  Vector3 v = rb->velocity();
  Steps(10);
  // Ten steps at 1 unit/s^2 add 0.2 along z, and the speed already gained downwards stays, since
  // gravity changes velocity instead of replacing it.
  EXPECT_TRUE(Near(rb->velocity(), v + Vector3(0, 0, 0.2f)));
}

TEST_F(RigidbodyTest, ComesToRestOnAFloorAndReportsTheContact) {
  MakeFloor();
  // The floor has no Rigidbody, yet it must hear the contact as well.
  auto* floorLog = GameObject::Find("Floor")->AddComponent<ContactLog>();
  BoxCollider* crate = MakeBox("Crate", {0, 3, 0}, {1, 1, 1});
  Rigidbody* rb = MakeBody(crate);
  auto* crateLog = crate->gameObject()->AddComponent<ContactLog>();
  Steps(150);
  EXPECT_NEAR(rb->position().y, 0.5f, 0.01f);
  EXPECT_TRUE(Near(rb->velocity(), Vector3::zero(), 1e-3f));
  EXPECT_TRUE(rb->IsSleeping());
  // One enter and no exit over 150 steps means that settling and falling asleep must not break the
  // contact and make it anew.
  EXPECT_EQ(crateLog->Count("CollisionEnter:Floor"), 1);
  EXPECT_EQ(crateLog->Count("CollisionExit:Floor"), 0);
  EXPECT_GT(crateLog->Count("CollisionStay:Floor"), 0);
  EXPECT_EQ(floorLog->Count("CollisionEnter:Crate"), 1);

  // Take the floor away: the sleeper wakes, falls, and both sides hear the parting.
  Object::Destroy(GameObject::Find("Floor"));
  // Half a second of free fall is about 1.2, taking the crate from 0.5 to below -0.5. The floor's
  // log went with the floor, so only the crate's is read from here.
  Steps(25);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_LT(rb->position().y, -0.5f);
  EXPECT_EQ(crateLog->Count("CollisionExit:Floor"), 1);
}

TEST_F(RigidbodyTest, ABallDroppedOnAnotherBodyPushesItDown) {
  MakeFloor();
  Rigidbody* low = MakeBody(MakeBox("Low", {0, 0.5f, 0}, {1, 1, 1}));
  Rigidbody* high = MakeBody(MakeSphere("High", {0, 3, 0}, 0.5f));
  Steps(150);
  EXPECT_NEAR(low->position().y, 0.5f, 0.02f);
  // The lower box's top is at y 1, and the sphere's radius adds 0.5.
  EXPECT_NEAR(high->position().y, 1.5f, 0.02f);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndTime) {
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one step of a 10-unit push on a 2 kg body, dt 0.02
  };
  // Force and Impulse divide by the mass, Force and Acceleration multiply by the step time: 0.1,
  // 0.2, 5 and 10 in table order.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode));
    RestartWorld();
    Rigidbody* rb = MakeBody(MakeSphere("Ball", Vector3::zero(), 0.5f));
    rb->set_useGravity(false);
    rb->set_mass(2.0f);
    rb->AddForce({10, 0, 0}, c.mode);
    EXPECT_EQ(rb->velocity().x, 0.0f);  // applied in the step, not at once
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5f);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5f);  // a force lasts one step
  }
}

TEST_F(RigidbodyTest, ExplosionPushesAwayAndFadesWithDistance) {
  struct Case {
    Vector3 position;
    float upwards;
    bool pushed;
  };
  const Case cases[] = {
      {{2, 0, 0}, 0.0f, true},
      {{0, 0, -3}, 0.0f, true},
      {{10.6f, 0, 0}, 0.0f, false},  // nearest point 10.1 away, beyond the radius of 10
      {{2, 0, 0}, 1.0f, true},
  };
  const Vector3 centre(0, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position << " upwards " << c.upwards);
    RestartWorld();
    Rigidbody* rb = MakeBody(MakeSphere("Part", c.position, 0.5f));
    rb->set_useGravity(false);
    rb->AddExplosionForce(50.0f, centre, 10.0f, c.upwards, ForceMode::Impulse);
    Steps(1);
    Vector3 v = rb->velocity();
    if (!c.pushed) {
      EXPECT_TRUE(Near(v, Vector3::zero()));
      continue;
    }
    Vector3 away = (c.position - centre).normalized();
    EXPECT_GT(Vector3::Dot(v, away), 0.0f);
    float distance = (c.position - centre).magnitude() - 0.5f;  // to the sphere's surface
    // The strength falls off linearly with the distance to the surface: for the sphere at x 2 that
    // is 1.5, so 50 * (1 - 0.15) = 42.5. The upwards case expects the same size, so lifting turns
    // the push without making it stronger.
    EXPECT_NEAR(v.magnitude(), 50.0f * (1.0f - distance / 10.0f), 1e-3f);
    if (c.upwards > 0) EXPECT_GT(v.y, 0.0f);
    else EXPECT_NEAR(v.y, 0.0f, 1e-5f);
  }
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityAndMoveByMovePosition) {
  MakeFloor();
  Rigidbody* pusher = MakeBody(MakeBox("Pusher", {-3, 0.5f, 0}, {1, 1, 1}));
  pusher->set_isKinematic(true);
  Rigidbody* crate = MakeBody(MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1}));
  Steps(10);
  EXPECT_TRUE(Near(pusher->position(), {-3, 0.5f, 0}));
  for (int i = 1; i <= 50; ++i) {
    // The target moves 0.05 a step. The gap of 2 between the faces closes after 40 steps, and the
    // last 10 shove the crate.
    pusher->MovePosition({-3.0f + 0.05f * i, 0.5f, 0});
    Steps(1);
  }
  EXPECT_TRUE(Near(pusher->position(), {-0.5f, 0.5f, 0}));
  // The pusher's front face ends at x 0, so the crate's centre cannot be much below 0.5.
  EXPECT_GE(crate->position().x, 0.49f);  // shoved along, at least face to face
  Steps(50);                              // then friction stops it
  EXPECT_TRUE(Near(crate->velocity(), Vector3::zero(), 1e-3f));
  EXPECT_LT(crate->position().x, 1.5f);
  EXPECT_NEAR(crate->position().y, 0.5f, 0.02f);
  EXPECT_TRUE(Near(pusher->position(), {-0.5f, 0.5f, 0}));
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
  Rigidbody* rb = MakeBody(MakeSphere("Ball", {0, 5, 0}, 0.5f));
  rb->set_constraints(RigidbodyConstraints::FreezePositionY);
  rb->set_velocity({1, 3, 0});
  Steps(25);
  // Half a second at speed 1 gives x 0.5. Along y, both gravity and the velocity set above are
  // cancelled.
  EXPECT_TRUE(Near(rb->position(), {0.5f, 5, 0}));
  EXPECT_EQ(rb->velocity().y, 0.0f);
}

TEST_F(RigidbodyTest, BadValuesAreRefusedWithAnError) {
  Rigidbody* rb = MakeBody(MakeSphere("Ball", Vector3::zero(), 0.5f));
  rb->set_mass(0.0f);
  rb->set_mass(std::nanf(""));
  rb->AddForce({std::nanf(""), 0, 0});
  rb->set_drag(-1.0f);
  // A refused value leaves the old one in place, here the defaults of mass 1 and drag 0.
  EXPECT_EQ(rb->mass(), 1.0f);
  EXPECT_EQ(rb->drag(), 0.0f);
  EXPECT_EQ(log->Count(LogType::Error), 4);
  Steps(1);
  EXPECT_TRUE(IsFinite(rb->position()));
}

TEST_F(RigidbodyTest, GarbageTransformsTouchNothingAndSpreadNothing) {
  const float nan = std::nanf("");
  MakeFloor();
  BoxCollider* broken = MakeBox("Broken", {0, 0.5f, 0}, {1, 1, 1});
  // The box is first made in the ball's path. If its old pose were still used, the ball would come
  // to rest on top of it at y 1.5 instead of on the floor.
  broken->transform()->set_position({nan, 0, 0});
  Rigidbody* lost = MakeBody(MakeSphere("Lost", {0, 2, 0}, 0.5f));
  lost->transform()->set_position({0, nan, 0});
  Rigidbody* ball = MakeBody(MakeSphere("Ball", {0, 2, 0}, 0.5f));
  Steps(100);
  EXPECT_NEAR(ball->position().y, 0.5f, 0.01f);
  // The body stays broken for all 100 steps, but the error must not repeat with each one.
  EXPECT_EQ(log->Count(LogType::Error), 1);  // the lost body, reported once
  std::vector<RaycastHit> hits = Physics::RaycastAll({0, 5, 0}, Vector3::down());
  ASSERT_EQ(hits.size(), 2u);  // the ball and the floor
  EXPECT_EQ(hits[0].collider->name(), "Ball");
}

}  // namespace
}  // namespace physics_test
