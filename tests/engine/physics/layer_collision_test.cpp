/*
 * Checks that collisions can be switched off for a pair of layers or a single pair of colliders,
 * and that movement, triggers and contacts all obey. Each scene test sets the ignore flags first,
 * then steps the world and reads the outcome from positions, the grounded flag or a ContactLog.
 * RestartWorld gives a fresh matrix, so flags must be set again after it.
 */
#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/transform.h"
#include "physics_test_util.h"

namespace physics_test {
namespace {

class LayerCollisionTest : public PhysicsTest {
 protected:
  const int player = LayerMask::NameToLayer("Player");
  const int ragdoll = LayerMask::NameToLayer("Ragdoll");
  const int effect = LayerMask::NameToLayer("Effect");
};

TEST_F(LayerCollisionTest, TheMatrixIsSymmetricAndStartsAllOn) {
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(player, effect));
  Physics::IgnoreLayerCollision(effect, player);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(player, effect));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(effect, player));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(player, ragdoll));
  Physics::IgnoreLayerCollision(player, effect, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(effect, player));
  // Neither index is a valid layer, yet the call logs one error rather than one per argument.
  Physics::IgnoreLayerCollision(-1, 40);
  EXPECT_EQ(log->Count(LogType::Error), 1);
  // Each world has its own matrix.
  Physics::IgnoreLayerCollision(player, effect);
  RestartWorld();
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(player, effect));
}

TEST_F(LayerCollisionTest, IgnoredLayersPassThroughEachOther) {
  // The colliding pass proves that the scene can produce contacts at all, so the ignored pass
  // cannot succeed just because shapes were misplaced.
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignored" : "colliding");
    RestartWorld();
    Physics::IgnoreLayerCollision(player, effect, ignore);
    Physics::IgnoreLayerCollision(ragdoll, effect, ignore);
    BoxCollider* floor = MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    floor->gameObject()->set_layer(effect);
    BoxCollider* gate = MakeBox("Gate", {0, 1, 2.25f}, {4, 2, 0.5f});
    gate->gameObject()->set_layer(effect);
    gate->set_isTrigger(true);
    GameObject* hero = GameObject::New("Hero");
    hero->set_layer(player);
    hero->transform()->set_position({0, 1, 0});
    auto* cc = hero->AddComponent<CharacterController>();
    auto* heroLog = hero->AddComponent<ContactLog>();
    Rigidbody* part = MakeSphere("Part", {5, 2, 0}, 0.5f)->gameObject()->AddComponent<Rigidbody>();
    part->gameObject()->set_layer(ragdoll);

    cc->Move({0, -0.5f, 0});
    EXPECT_EQ(cc->isGrounded(), !ignore);
    // The gate spans z 2 to 2.5, so this puts the hero in it without a Move.
    cc->transform()->set_position({0, 1, 2});
    Steps(50);
    EXPECT_EQ(heroLog->Count("TriggerEnter:Gate"), ignore ? 0 : 1);
    // Fifty steps are one second, a free fall of about 5: from y 2 to about -3.
    if (ignore) EXPECT_LT(part->position().y, -1.0f);
    else EXPECT_NEAR(part->position().y, 0.5f, 0.01f);
  }
}

TEST_F(LayerCollisionTest, SingleColliderPairsCanBeIgnored) {
  BoxCollider* floor = MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  SphereCollider* ball = MakeSphere("Ball", {0, 2, 0}, 0.5f);
  Rigidbody* rb = ball->gameObject()->AddComponent<Rigidbody>();
  Physics::IgnoreCollision(ball, floor);
  // Asked in the opposite order to the call above, since the pair is unordered.
  EXPECT_TRUE(Physics::GetIgnoreCollision(floor, ball));
  Steps(50);
  EXPECT_LT(rb->position().y, -1.0f);
  Physics::IgnoreCollision(ball, nullptr);
  EXPECT_EQ(log->Count(LogType::Error), 1);
}

}  // namespace
}  // namespace physics_test
