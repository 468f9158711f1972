/*
 * Checks what Instantiate copies, which references it redirects and when the copy wakes. SetUp
 * builds a source object whose Rig holds references in several shapes, some pointing inside the
 * copied subtree and some outside. Inner references must lead to the matching part of the clone,
 * outer ones must stay as they are. Each test starts with an empty journal, so the notes it reads
 * come from what it does to the clone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"
#include "support/probe.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::Note;
using testing_support::Probe;

// References of every shape, so the clone's remapping can be checked field by field.
class Rig : public Behaviour {
  ENGINE_OBJECT(Rig, Behaviour)
  static void RegisterMethods(MethodTable& t) { t.Add("Fire", &Rig::Fire); }
  void Fire() { Note(name() + ".Fire"); }
  // Writing hp into the note shows whether the copied value was in place before Awake ran: 9 from
  // the source, or 1 from the initializer.
  void Awake() override { Note(name() + ".Awake hp=" + std::to_string(hp)); }

  int hp = 1;
  std::string label;
  Ref<Transform> bone;      // outside the subtree: kept
  Ref<GameObject> eye;      // inside: remapped
  Ref<Rig> self;            // the component itself: remapped
  Ref<Probe> shieldProbe;   // a component on an inactive child: remapped
  std::vector<Ref<Transform>> chain;
  std::map<std::string, Ref<GameObject>> parts;
  EventList<> onHit;

  // A visitor reaches only the members listed here, so a new one has to be added. Super::Fields
  // goes first to include those of the base class.
  void Fields(FieldVisitor& v) override {
    Super::Fields(v);
    v("hp", hp);
    v("label", label);
    v("bone", bone);
    v("eye", eye);
    v("self", self);
    v("shieldProbe", shieldProbe);
    v("chain", chain);
    v("parts", parts);
    v("onHit", onHit);
  }
};

// Enemy (Rig, Probe disabled)
//   Eye
//   Shield (inactive, Probe)
// Skeleton/Bone is outside.
class InstantiateTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Bone is a root of its own, not below Enemy, which makes references to it outer ones.
    bone = GameObject::New("Bone")->transform();
    enemy = GameObject::New("Enemy");
    enemy->set_layer(5);
    enemy->set_tag("Foe");
    enemy->transform()->set_localPosition({1, 2, 3});
    eye = Child(enemy, "Eye");
    eye->transform()->set_localPosition({0, 1, 0});
    shield = Child(enemy, "Shield");
    // Switched off before its Probe is added, so that this Probe has never been awake when the
    // object is cloned.
    shield->SetActive(false);
    shield->AddComponent<Probe>();
    rig = enemy->AddComponent<Rig>();
    rig->hp = 9;
    rig->label = "boss";
    rig->bone = bone;
    rig->eye = eye;
    rig->self = rig;
    rig->shieldProbe = shield->GetComponent<Probe>();
    // One outer and one inner reference in the same container, so the remapping must decide
    // element by element. The map below does the same.
    rig->chain = {Ref<Transform>(bone), Ref<Transform>(eye->transform())};
    rig->parts = {{"eye", Ref<GameObject>(eye)}, {"bone", Ref<GameObject>(bone->gameObject())}};
    // The target is stored as an object and a method name, and "Fire" must match the name given in
    // RegisterMethods. The target is an inner reference like the others.
    rig->onHit.AddPersistentCall({Ref<Object>(rig), "Fire", PersistentCall::Mode::Void, {}});
    // Added after Rig, so the clone's Rig notes its Awake before this Probe does. It was enabled
    // for a moment, and the resulting notes are cleared below.
    enemy->AddComponent<Probe>()->set_enabled(false);
    Step();
    ClearJournal();
  }
  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::New(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  Transform* bone = nullptr;
  GameObject *enemy = nullptr, *eye = nullptr, *shield = nullptr;
  Rig* rig = nullptr;
};

TEST_F(InstantiateTest, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
  GameObject* clone = Instantiate(enemy);
  ASSERT_NE(clone, nullptr);
  Rig* c = clone->GetComponent<Rig>();
  ASSERT_NE(c, nullptr);
  GameObject* cloneEye = clone->transform()->Find("Eye")->gameObject();
  GameObject* cloneShield = clone->transform()->Find("Shield")->gameObject();

  EXPECT_EQ(clone->name(), "Enemy(Clone)");
  // Only the top of the copy gets the "(Clone)" suffix. Children keep their names, which is why
  // Find("Eye") works on the clone.
  EXPECT_EQ(cloneEye->name(), "Eye");
  EXPECT_EQ(clone->layer(), 5);
  EXPECT_EQ(clone->tag(), "Foe");
  EXPECT_EQ(c->hp, 9);
  EXPECT_EQ(c->label, "boss");
  EXPECT_EQ(c->bone.get(), bone);
  EXPECT_EQ(c->eye.get(), cloneEye);
  EXPECT_EQ(c->self.get(), c);
  EXPECT_EQ(c->shieldProbe.get(), cloneShield->GetComponent<Probe>());
  ASSERT_EQ(c->chain.size(), 2u);
  EXPECT_EQ(c->chain[0].get(), bone);
  EXPECT_EQ(c->chain[1].get(), cloneEye->transform());
  EXPECT_EQ(c->parts.at("eye").get(), cloneEye);
  EXPECT_EQ(c->parts.at("bone").get(), bone->gameObject());

  // The note begins with the name of the object that handled the event, so a call that still went
  // to the source would read "Enemy.Fire".
  c->onHit.Invoke();
  EXPECT_THAT(Noted("Fire"), ElementsAre("Enemy(Clone).Fire")) << "the event targets the clone";

  EXPECT_EQ(rig->eye.get(), eye) << "the source is untouched";
  EXPECT_EQ(rig->self.get(), rig);
}

TEST_F(InstantiateTest, CloneWakesWithItsFieldsSetAndKeepsInactiveAndDisabledParts) {
  GameObject* clone = Instantiate(enemy);
  EXPECT_THAT(Noted(), ElementsAre("Enemy(Clone).Awake hp=9", "Enemy(Clone).Awake"))
      << "Awake sees the copied values; the disabled probe wakes but is not enabled";
  Probe* disabled = clone->GetComponent<Probe>();
  EXPECT_FALSE(disabled->enabled());

  GameObject* cloneShield = clone->transform()->Find("Shield")->gameObject();
  EXPECT_FALSE(cloneShield->activeSelf());
  EXPECT_FALSE(cloneShield->GetComponent<Probe>()->HasAwoken()) << "inactive stays asleep";

  ClearJournal();
  // First activation of the copied Shield: its Probe wakes now, and being enabled it gets OnEnable
  // as well.
  cloneShield->SetActive(true);
  EXPECT_THAT(Noted(), ElementsAre("Shield.Awake", "Shield.OnEnable"));
}

TEST_F(InstantiateTest, PlacementWithAndWithoutParent) {
  Transform* holder = GameObject::New("Holder")->transform();
  holder->set_position({10, 0, 0});

  GameObject* free = Instantiate(enemy);
  EXPECT_EQ(free->transform()->parent(), nullptr);
  EXPECT_EQ(free->transform()->position(), Vector3(1, 2, 3));
  // Eye's local offset is added to the clone's position: (1,2,3) + (0,1,0) = (1,3,3).
  EXPECT_EQ(free->transform()->Find("Eye")->position(), Vector3(1, 3, 3));

  GameObject* local = Instantiate(enemy, holder, false);
  EXPECT_EQ(local->transform()->parent(), holder);
  // With false the local position is kept, so the parent shifts the clone: 10 + 1 = 11 on x.
  EXPECT_EQ(local->transform()->position(), Vector3(11, 2, 3));

  GameObject* world = Instantiate(enemy, holder, true);
  // With true the world position is kept instead, so the holder's offset doesn't show.
  EXPECT_EQ(world->transform()->position(), Vector3(1, 2, 3));

  // The position given here is a world position even though a parent is passed. Taken as local, x
  // would be 10.
  GameObject* placed = Instantiate(enemy, Vector3(0, 0, 7), Quaternion::identity(), holder);
  EXPECT_EQ(placed->transform()->position(), Vector3(0, 0, 7));
}

TEST_F(InstantiateTest, ACloneUnderAnInactiveParentStaysAsleepUntilActivated) {
  GameObject* off = GameObject::New("Off");
  off->SetActive(false);
  GameObject* clone = Instantiate(enemy, off->transform(), false);
  EXPECT_FALSE(clone->GetComponent<Rig>()->HasAwoken());
  EXPECT_THAT(Noted(), IsEmpty());
  off->SetActive(true);
  // Activating the parent wakes the clone late but still with the copied hp. No OnEnable follows
  // because its Probe is disabled.
  EXPECT_THAT(Noted(), ElementsAre("Enemy(Clone).Awake hp=9", "Enemy(Clone).Awake"));
}

TEST_F(InstantiateTest, CloningAComponentReturnsTheCloneOfThatComponent) {
  // Passing a component clones the whole object it sits on and returns the counterpart of that
  // component.
  Rig* copy = Instantiate(rig);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, rig);
  EXPECT_EQ(copy->gameObject()->name(), "Enemy(Clone)");
  EXPECT_EQ(copy->self.get(), copy);

  Transform* eyeCopy = Instantiate(eye->transform());
  // Eye is the top of this copy, so here it does get the suffix.
  EXPECT_EQ(eyeCopy->gameObject()->name(), "Eye(Clone)");
}

TEST_F(InstantiateTest, CloningADeadObjectFailsWithAnError) {
  Ref<GameObject> gone(eye);
  Object::DestroyImmediate(eye);
  // The Ref reads null after the destroy, so Instantiate is given a null pointer and must answer
  // with null and an error.
  EXPECT_EQ(Instantiate(gone.get()), nullptr);
  EXPECT_TRUE(log->Contains(LogType::Error, "Instantiate"));
}

TEST_F(InstantiateTest, ClonedObjectsRunLikeOthers) {
  GameObject* clone = Instantiate(enemy);
  clone->GetComponent<Probe>()->set_enabled(true);
  ClearJournal();
  Step();
  // Rig notes nothing in these callbacks, so all three come from the Probe. Start appears only
  // now, since the Probe was copied disabled.
  EXPECT_THAT(Noted("Enemy(Clone)."), ElementsAre("Enemy(Clone).Start", "Enemy(Clone).Update",
                                                  "Enemy(Clone).LateUpdate"));
}

}  // namespace
}  // namespace engine
