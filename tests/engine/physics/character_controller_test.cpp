/*
 * Moves a CharacterController over boxes and checks where it ends up, what it reports touching and
 * whether it is grounded. Some tests call Move directly with a displacement per call; others
 * attach a Walker, which calls SimpleMove with a velocity in each Update while Steps advances the
 * frames. Expected positions follow from the capsule: it rests with its position 1 above the
 * floor, and a wall stops it 0.5 short. Loops over several setups restart the world, so nothing
 * carries over from one to the next.
 */
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/transform.h"
#include "engine/math/math_test_util.h"
#include "physics_test_util.h"

namespace physics_test {
namespace {

using mathtest::Near;

// Walks with SimpleMove every frame and counts the frames it ended on the ground.
class Walker : public Behaviour {
  ENGINE_OBJECT(Walker, Behaviour)
  Vector3 speed;
  int frames = 0;
  int grounded = 0;
  void Update() override {
    // Not checked for null: the object must carry a controller, as MakeWalker arranges.
    auto* cc = GetComponent<CharacterController>();
    ++frames;
    // With speed at zero this still applies gravity, which is how a walker falls and settles
    // before a test sets it moving.
    if (cc->SimpleMove(speed)) ++grounded;
  }
  // Lets a test leave out the frames of the first fall, so that the two counters can be compared.
  void Reset() { frames = grounded = 0; }
};

class CharacterControllerTest : public PhysicsTest {
 protected:
  // Radius 0.5, height 2: the feet are 1 below the position.
  CharacterController* MakeController(Vector3 position) {
    GameObject* go = GameObject::New("Hero");
    go->transform()->set_position(position);
    return go->AddComponent<CharacterController>();
  }
  Walker* MakeWalker(Vector3 position) {
    return MakeController(position)->gameObject()->AddComponent<Walker>();
  }
  // Top face at y = 0.
  BoxCollider* MakeFloor() { return MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
};

TEST_F(CharacterControllerTest, FallsAndLandsOnTheFloor) {
  MakeFloor();
  Walker* w = MakeWalker({0, 5, 0});
  auto* cc = w->GetComponent<CharacterController>();
  // At 50 steps a second this is 0.2 seconds: the speed is near 9.81 x 0.2 = 1.96 downwards, and
  // the floor is still far off.
  Steps(10);
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_LT(cc->velocity().y, -1.0f);
  Steps(90);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Below));
  EXPECT_NEAR(cc->transform()->position().y, 1.0f, 1e-3f);
  EXPECT_NEAR(cc->velocity().y, 0.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, WalksDownAndUpASlopeAndStaysGrounded) {
  const float angle = 20.0f;
  for (float way : {1.0f, -1.0f}) {
    SCOPED_TRACE(way > 0 ? "downhill" : "uphill");
    RestartWorld();
    BoxCollider* slope = MakeBox("Slope", Vector3::zero(), {40, 1, 10},
                                 Quaternion::AngleAxis(angle, Vector3::forward()));
    Vector3 normal = slope->transform()->up();
    // The normal leans towards the lower side, so its level part points downhill.
    Vector3 downhill = Vector3(normal.x, 0, normal.z).normalized();
    Walker* w = MakeWalker({0, 3, 0});
    auto* cc = w->GetComponent<CharacterController>();
    Steps(60);
    ASSERT_TRUE(cc->isGrounded());
    float startY = cc->transform()->position().y;
    w->Reset();
    w->speed = downhill * (4.0f * way);
    Steps(100);  // 2 s, 8 units across
    // Equal counts mean that no frame left the ground, even downhill, where a purely level move
    // would lift off the surface.
    EXPECT_EQ(w->grounded, w->frames);
    Vector3 p = cc->transform()->position();
    // 4 units a second for 2 seconds is 8 across, measured on the level and not along the slope.
    // The height then changes by 8 x tan 20 degrees, about 2.91.
    EXPECT_NEAR(Vector3::Dot(p, downhill), 8.0f * way, 0.05f);
    EXPECT_NEAR(startY - p.y, 8.0f * way * std::tan(angle * Mathf::Deg2Rad), 0.1f);
    // Still resting on the surface: the lower sphere's centre is one radius off the plane.
    Vector3 feet = p - Vector3(0, 0.5f, 0);
    // The box is 1 thick, so the point 0.5 up its own y axis lies on the top face, and the dot
    // product gives the distance from that plane.
    float gap = Vector3::Dot(feet - slope->transform()->TransformPoint({0, 0.5f, 0}), normal);
    EXPECT_NEAR(gap, 0.5f, 0.02f);

    // Standing still on it does not slide.
    w->speed = Vector3::zero();
    Steps(50);
    EXPECT_TRUE(Near(cc->transform()->position(), p, 1e-3f));
  }
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
  MakeFloor();
  MakeBox("Wall", {0, 1, 2.25f}, {20, 4, 0.5f});  // face at z = 2
  CharacterController* cc = MakeController({0, 1, 0});
  CollisionFlags last = CollisionFlags::None;
  // The wall may cancel only the z part of each move: x still adds up to 50 x 0.1 = 5, while z
  // stops at 2 - 0.5 = 1.5.
  for (int i = 0; i < 50; ++i) last = cc->Move({0.1f, 0, 0.1f});
  Vector3 p = cc->transform()->position();
  EXPECT_NEAR(p.x, 5.0f, 1e-3f);
  EXPECT_NEAR(p.z, 1.5f, 1e-3f);
  EXPECT_NEAR(p.y, 1.0f, 1e-3f);
  EXPECT_TRUE(HasFlag(last, CollisionFlags::Sides));
  EXPECT_FALSE(HasFlag(last, CollisionFlags::Above));
}

TEST_F(CharacterControllerTest, SolidCollidersStopItAndTriggersDoNot) {
  for (bool trigger : {false, true}) {
    SCOPED_TRACE(trigger ? "trigger" : "solid");
    RestartWorld();
    MakeFloor();
    MakeBox("Gate", {3, 1, 0}, {1, 2, 4})->set_isTrigger(trigger);  // near face at x 2.5
    CharacterController* cc = MakeController({0, 1, 0});
    auto* hits = cc->gameObject()->AddComponent<ContactLog>();
    for (int i = 0; i < 30; ++i) cc->Move({0.2f, 0, 0});
    // Unhindered, 30 moves of 0.2 reach 6; a solid gate stops the centre one radius before its
    // face, at 2.5 - 0.5 = 2.
    EXPECT_NEAR(cc->transform()->position().x, trigger ? 6.0f : 2.0f, 1e-3f);
    EXPECT_EQ(hits->Count("ControllerHit:Gate") > 0, !trigger);
    // Moving level over the floor it rests on does not count as hitting it.
    EXPECT_EQ(hits->Count("ControllerHit:Floor"), 0);
  }
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToTheStepOffsetOnly) {
  struct Case {
    float height;
    bool climbs;
  };
  // One height on either side of the controller's step offset.
  for (const Case& c : {Case{0.2f, true}, Case{0.6f, false}}) {
    SCOPED_TRACE(testing::Message() << "step height " << c.height);
    RestartWorld();
    MakeFloor();
    MakeBox("Step", {6, c.height * 0.5f, 0}, {8, c.height, 8});  // starts at x 2
    Walker* w = MakeWalker({0, 1, 0});
    Steps(5);
    w->speed = {2, 0, 0};
    // 2 units a second for 2 seconds would reach x 4 on open floor, so 3.5 leaves some room for
    // the climb. A walker that is blocked stops at 2 - 0.5 = 1.5.
    Steps(100);
    Vector3 p = w->transform()->position();
    if (c.climbs) {
      EXPECT_GT(p.x, 3.5f);
      EXPECT_NEAR(p.y, 1.0f + c.height, 1e-3f);
    } else {
      EXPECT_NEAR(p.x, 1.5f, 1e-3f);
      EXPECT_NEAR(p.y, 1.0f, 1e-3f);
    }
    EXPECT_TRUE(w->GetComponent<CharacterController>()->isGrounded());
  }
}

TEST_F(CharacterControllerTest, SlopesSteeperThanTheLimitAreWalls) {
  MakeFloor();
  // Turned 60 degrees about z, one face meets the floor near x 1.7 and rises at 60 degrees
  // towards +x (the face turned the other way is only 30 degrees off level).
  Quaternion turn = Quaternion::AngleAxis(60.0f, Vector3::forward());
  BoxCollider* ramp = MakeBox("Ramp", {4, 0, 0}, {4, 4, 8}, turn);
  // Of the two faces across the box's y axis, takes the one turned towards -x, where the walker
  // comes from.
  Vector3 face = ramp->transform()->up().x < 0 ? ramp->transform()->up() : -ramp->transform()->up();
  ASSERT_NEAR(Vector3::Angle(face, Vector3::up()), 60.0f, 0.01f);
  Walker* w = MakeWalker({0, 1, 0});
  Steps(5);
  w->speed = {2, 0, 0};
  // 3 seconds at speed 2 would cover 6 units on open floor, so staying below x 2.5 and near height
  // 1 shows that the ramp held it back.
  Steps(150);
  EXPECT_LT(w->transform()->position().y, 1.1f);
  EXPECT_LT(w->transform()->position().x, 2.5f);
}

TEST_F(CharacterControllerTest, ReportsTheCeilingAndEachTouchedColliderOncePerMove) {
  MakeFloor();
  MakeBox("Ceiling", {0, 3.5f, 0}, {10, 1, 10});  // underside at y 3
  CharacterController* cc = MakeController({0, 1, 0});
  auto* log = cc->gameObject()->AddComponent<ContactLog>();
  auto* ceilingLog = GameObject::Find("Ceiling")->AddComponent<ContactLog>();
  // The top of the capsule is 1 above the position, so it meets the underside at 3 with the
  // position at 2, not at the 4 asked for.
  CollisionFlags f = cc->Move({0, 3, 0});
  EXPECT_TRUE(HasFlag(f, CollisionFlags::Above));
  EXPECT_NEAR(cc->transform()->position().y, 2.0f, 1e-3f);
  EXPECT_EQ(log->events, std::vector<std::string>{"ControllerHit:Ceiling"});
  // The hit goes to the object that moves, not to the collider it runs into.
  EXPECT_TRUE(ceilingLog->events.empty());
  f = cc->Move({0, -3, 0});
  // Exact equality rather than HasFlag: the sides and the ceiling must not be reported.
  EXPECT_EQ(f, CollisionFlags::Below);
  EXPECT_EQ(log->Count("ControllerHit:Floor"), 1);
}

TEST_F(CharacterControllerTest, TeleportsBySettingThePosition) {
  MakeFloor();
  CharacterController* cc = MakeController({0, 1, 0});
  cc->Move({0, -0.1f, 0});
  ASSERT_TRUE(cc->isGrounded());
  cc->transform()->set_position({100, 1, 0});  // beyond the floor
  // The same small move that met the floor before now finds nothing below and goes the full 0.1,
  // down to 0.9.
  cc->Move({0, -0.1f, 0});
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_TRUE(Near(cc->transform()->position(), {100, 0.9f, 0}));
}

TEST_F(CharacterControllerTest, BadMovesAreRefused) {
  MakeFloor();
  CharacterController* cc = MakeController({0, 1, 0});
  // A displacement that is not a number and a move while disabled are each refused with one logged
  // error, and the position stays as it was.
  cc->Move({std::nanf(""), 0, 0});
  cc->set_enabled(false);
  cc->Move({1, 0, 0});
  EXPECT_TRUE(Near(cc->transform()->position(), {0, 1, 0}));
  EXPECT_EQ(log->Count(LogType::Error), 2);
}

}  // namespace
}  // namespace physics_test
