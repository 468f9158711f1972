/*
 * Follows trigger events between a box trigger, the gate, and whatever enters it: a character
 * controller, a collider under a kinematic body, or a bare collider. Contact logs on both sides
 * record events as text such as "TriggerEnter:Gate", and the tests compare counts, order or whole
 * lists. Time moves on through Steps, while disabling or immediately destroying one side must
 * deliver the exit before the call returns.
 */
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "physics_test_util.h"

namespace physics_test {
namespace {

// Moves its controller by a fixed step every fixed update.
class Mover : public Behaviour {
  ENGINE_OBJECT(Mover, Behaviour)
  Vector3 step;
  // Needs a CharacterController on the same object, since the result is used without a null check.
  void FixedUpdate() override { GetComponent<CharacterController>()->Move(step); }
};

class TriggerTest : public PhysicsTest {
 protected:
  // The base set-up runs first, then the gate and the hero are built. The hero keeps its starting
  // place until a test moves it, through the mover's step or its transform.
  void SetUp() override {
    PhysicsTest::SetUp();
    gate = MakeBox("Gate", {5, 0, 0}, {2, 4, 4});  // x 4 .. 6
    gate->set_isTrigger(true);
    gateLog = gate->gameObject()->AddComponent<ContactLog>();
    GameObject* hero = GameObject::New("Hero");
    controller = hero->AddComponent<CharacterController>();
    heroLog = hero->AddComponent<ContactLog>();
    mover = hero->AddComponent<Mover>();
  }
  BoxCollider* gate = nullptr;
  ContactLog* gateLog = nullptr;
  CharacterController* controller = nullptr;
  ContactLog* heroLog = nullptr;
  Mover* mover = nullptr;
};

TEST_F(TriggerTest, EnterOnceStayWhileInsideExitOnceOnLeaving) {
  mover->step = {0.1f, 0, 0};
  // 120 steps of 0.1 make 12 units.
  Steps(120);  // crosses x 3.5 .. 6.5 (radius 0.5), then goes on to x 12
  EXPECT_EQ(heroLog->Count("TriggerEnter:Gate"), 1);
  EXPECT_EQ(heroLog->Count("TriggerExit:Gate"), 1);
  // Three units of overlap take about 30 steps. The first gives the enter, which leaves 29 stays,
  // and the margin of 2 covers rounding at both borders.
  EXPECT_NEAR(heroLog->Count("TriggerStay:Gate"), 29, 2);
  EXPECT_EQ(gateLog->Count("TriggerEnter:Hero"), 1);
  EXPECT_EQ(gateLog->Count("TriggerExit:Hero"), 1);
  ASSERT_FALSE(heroLog->events.empty());
  EXPECT_EQ(heroLog->events.front(), "TriggerEnter:Gate");
  EXPECT_EQ(heroLog->events.back(), "TriggerExit:Gate");
}

TEST_F(TriggerTest, DestroyingTheTriggerGivesTheSurvivorItsExit) {
  controller->transform()->set_position({5, 0, 0});
  Steps(10);
  ASSERT_EQ(heroLog->Count("TriggerEnter:Gate"), 1);
  // The gate's own log goes with its object, so from here on the hero's log is the one to read.
  Object::Destroy(gate->gameObject());
  EXPECT_EQ(heroLog->Count("TriggerExit:Gate"), 0);  // destroys wait for the end of the frame
  Steps(1);
  EXPECT_EQ(heroLog->Count("TriggerExit:Gate"), 1);
  size_t heard = heroLog->events.size();
  Steps(10);
  // After the exit the pair is forgotten: no more stays and no second exit.
  EXPECT_EQ(heroLog->events.size(), heard);
}

TEST_F(TriggerTest, DestroyingTheVisitorEndsThePairQuietly) {
  controller->transform()->set_position({5, 0, 0});
  Steps(3);
  Object::DestroyImmediate(controller->gameObject());
  // No step has run since the destroy, so the exit came from within that call. The hero's
  // controller, log and mover are gone too.
  EXPECT_EQ(gateLog->Count("TriggerExit:Hero"), 1);
  Steps(5);
  EXPECT_EQ(gateLog->Count("TriggerEnter:Hero"), 1);
  EXPECT_EQ(gateLog->events.back(), "TriggerExit:Hero");
}

TEST_F(TriggerTest, DisablingEitherSideEndsThePairForBoth) {
  for (bool disableGate : {true, false}) {
    SCOPED_TRACE(disableGate ? "gate disabled" : "controller disabled");
    // The cast gives both branches a common type, as the two pointer types do not convert to each
    // other.
    Behaviour* off = disableGate ? static_cast<Behaviour*>(gate) : controller;
    controller->transform()->set_position({5, 0, 0});
    Steps(3);
    // Drops the enter and the stays, so the lists below can be compared whole.
    heroLog->events.clear();
    gateLog->events.clear();
    off->set_enabled(false);
    // Read before the next step: the exit is sent from inside set_enabled.
    EXPECT_EQ(heroLog->events, std::vector<std::string>{"TriggerExit:Gate"});
    EXPECT_EQ(gateLog->events, std::vector<std::string>{"TriggerExit:Hero"});
    Steps(3);
    EXPECT_EQ(heroLog->events.size(), 1u);
    off->set_enabled(true);
    Steps(1);
    // Nothing has moved, yet switching back on counts as a new overlap with its own enter.
    EXPECT_EQ(heroLog->Count("TriggerEnter:Gate"), 1);
    // Leaves the gate so that the second round starts from outside; the exit this causes is
    // cleared there.
    controller->transform()->set_position({-10, 0, 0});
    Steps(1);
  }
}

TEST_F(TriggerTest, ABodysChildColliderReportsToTheChildAndTheBody) {
  // Keeps the hero out of the logs, so what they hold comes from the hand alone.
  controller->gameObject()->SetActive(false);
  GameObject* body = GameObject::New("Body");
  auto* rb = body->AddComponent<Rigidbody>();
  rb->set_isKinematic(true);
  auto* bodyLog = body->AddComponent<ContactLog>();
  SphereCollider* hand = MakeSphere("Hand", {0, 0, 0}, 0.3f);
  hand->transform()->SetParent(body->transform());
  auto* handLog = hand->gameObject()->AddComponent<ContactLog>();
  Steps(2);
  EXPECT_TRUE(handLog->events.empty());
  // The child moves along, which puts the hand at x 5, in the middle of the gate.
  body->transform()->set_position({5, 0, 0});  // a kinematic body is moved by its transform
  Steps(1);
  // The whole list is compared: the step that gives the enter gives no stay.
  EXPECT_EQ(handLog->events, std::vector<std::string>{"TriggerEnter:Gate"});
  EXPECT_EQ(bodyLog->events, std::vector<std::string>{"TriggerEnter:Gate"});
  // The gate hears once, and by the name of the collider's object, not of the body above it.
  EXPECT_EQ(gateLog->events, std::vector<std::string>{"TriggerEnter:Hand"});
}

TEST_F(TriggerTest, TwoCollidersWithoutABodyOrControllerNeverReport) {
  controller->gameObject()->SetActive(false);
  // The rock sits in the gate's centre from the start, so the silence cannot come from a lack of
  // overlap.
  SphereCollider* rock = MakeSphere("Rock", {5, 0, 0}, 0.5f);
  auto* rockLog = rock->gameObject()->AddComponent<ContactLog>();
  Steps(5);
  EXPECT_TRUE(rockLog->events.empty());
  EXPECT_TRUE(gateLog->events.empty());
}

}  // namespace
}  // namespace physics_test
