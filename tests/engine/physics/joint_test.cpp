#include "engine/physics/character_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "engine/math/math_test_util.h"
#include "physics_test_util.h"

namespace physics_test {
namespace {

using mathtest::Near;

class JointTest : public PhysicsTest {
 protected:
  Rigidbody* MakePart(const std::string& name, Vector3 position) {
    return MakeSphere(name, position, 0.25f)->gameObject()->AddComponent<Rigidbody>();
  }
  CharacterJoint* Join(Rigidbody* a, Rigidbody* b) {
    auto* j = a->gameObject()->AddComponent<CharacterJoint>();
    j->set_connectedBody(b);
    return j;
  }
};

TEST_F(JointTest, TwoBodiesKeepTheirDistanceWhenOneIsThrown) {
  Rigidbody* hips = MakePart("Hips", {0, 10, 0});
  Rigidbody* head = MakePart("Head", {0, 11, 0});
  Join(head, hips);
  head->AddForce({0, 0, 5}, ForceMode::Impulse);
  for (int i = 0; i < 50; ++i) {
    Steps(1);
    ASSERT_NEAR(Vector3::Distance(hips->position(), head->position()), 1.0f, 0.01f)
        << "step " << i;
  }
  // The push is shared: both travel forward together, as one body of twice the mass.
  EXPECT_NEAR(hips->velocity().z, 2.5f, 0.01f);
  EXPECT_NEAR(head->velocity().z, 2.5f, 0.01f);
  EXPECT_LT(hips->position().y, 6.0f);  // and they fell meanwhile
}

TEST_F(JointTest, ARagdollChainLandsInOnePiece) {
  MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  const Vector3 start[] = {{0, 4, 0}, {0, 4.6f, 0}, {0, 5.2f, 0}, {0.6f, 4.6f, 0}};
  std::vector<Rigidbody*> parts;
  for (int i = 0; i < 4; ++i) parts.push_back(MakePart("Part" + std::to_string(i), start[i]));
  // Nested like a skeleton: each body moves its children, so writing poses back must not
  // move a child twice.
  for (int i = 1; i < 4; ++i)
    parts[static_cast<size_t>(i)]->transform()->SetParent(parts[i == 1 ? 0 : 1]->transform());
  Join(parts[1], parts[0]);
  Join(parts[2], parts[1]);
  Join(parts[3], parts[1]);
  parts[2]->AddExplosionForce(200.0f, {0, 5.2f, -1}, 5.0f, 0.0f, ForceMode::Force);
  Steps(200);
  for (int i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    Vector3 expected = start[i] - start[i == 1 ? 0 : 1];
    Vector3 got = parts[static_cast<size_t>(i)]->position() -
                  parts[static_cast<size_t>(i == 1 ? 0 : 1)]->position();
    EXPECT_TRUE(Near(got, expected, 0.02f));
  }
  // Resting on the floor, the lowest sphere on its surface.
  EXPECT_NEAR(parts[0]->position().y, 0.25f, 0.02f);
  EXPECT_GT(parts[0]->position().z, 0.0f);  // pushed away from the blast
}

TEST_F(JointTest, AJointWithoutAConnectedBodyHangsFromItsWorldPoint) {
  Rigidbody* lamp = MakePart("Lamp", {0, 5, 0});
  auto* j = lamp->gameObject()->AddComponent<CharacterJoint>();
  j->set_anchor({0, 1, 0});  // one unit above the lamp: the hook at (0, 6, 0)
  Steps(50);
  EXPECT_TRUE(Near(lamp->position(), {0, 5, 0}, 1e-3f));
  lamp->AddForce({3, 0, 0}, ForceMode::VelocityChange);
  Steps(10);
  EXPECT_TRUE(Near(lamp->position(), {0, 5, 0}, 1e-3f));  // no turning: it simply holds
}

TEST_F(JointTest, AJointWithoutARigidbodyIsReportedAndIgnored) {
  GameObject* go = GameObject::New("Loose");
  go->AddComponent<CharacterJoint>();
  Steps(3);
  EXPECT_EQ(log->Count(LogType::Error), 1);
}

}  // namespace
}  // namespace physics_test
