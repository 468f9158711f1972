/*
 * Pins down when objects die and how Ref handles show it. Destroy waits for the end of the frame,
 * so the tests call Step before they expect an empty handle, while DestroyImmediate empties
 * handles at once. Components die with their game object but can also be destroyed alone, and
 * assets made by the world follow the same rules without any game object. Further tests cover
 * handle comparison and conversion, instance ids and the name shared by an object and its
 * components.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class Health : public Behaviour {
  ENGINE_OBJECT(Health, Behaviour)
  int hp = 3;
};

// Derives from Health to give the handle tests a base and a derived type to convert between.
class Armour : public Health {
  ENGINE_OBJECT(Armour, Health)
};

// A run-time asset: a plain object owned by the world.
class Palette : public Object {
  ENGINE_OBJECT(Palette, Object)
};

class RefHandleTest : public testing_support::EngineTest {};

TEST_F(RefHandleTest, DeferredDestroyKeepsHandlesAliveUntilTheFrameEnds) {
  GameObject* go = GameObject::New("Crate");
  Ref<GameObject> obj(go);
  Ref<Health> health(go->AddComponent<Health>());
  // A game object has its transform from the start, so this handle needs no AddComponent.
  Ref<Transform> transform(go->transform());

  Object::Destroy(go);
  EXPECT_TRUE(obj) << "Destroy is deferred to the end of the frame";
  EXPECT_EQ(health->hp, 3);
  Step();
  EXPECT_FALSE(obj);
  EXPECT_FALSE(health) << "components die with their object";
  EXPECT_FALSE(transform);
  EXPECT_EQ(obj.get(), nullptr);
}

TEST_F(RefHandleTest, DestroyImmediateClearsEveryHandleAtOnce) {
  GameObject* go = GameObject::New("Crate");
  Ref<GameObject> a(go), b(go);
  Ref<Health> health(go->AddComponent<Health>());
  // Read after the component was added. The count falls by just one although a component and a
  // transform die too, so it does not include components.
  size_t live = world->LiveObjectCount();

  Object::DestroyImmediate(go);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(health);
  EXPECT_EQ(world->LiveObjectCount(), live - 1);
  EXPECT_EQ(GameObject::Find("Crate"), nullptr);
}

TEST_F(RefHandleTest, DestroyAfterDelayWaitsForScaledSeconds) {
  GameObject* go = GameObject::New("Spark");
  Ref<GameObject> obj(go);
  Time::set_timeScale(0.5f);
  // At half speed one scaled second takes two unscaled ones. The runs below stop at 1.8 and then
  // 2.2, on either side of that moment.
  Object::Destroy(go, 1.0f);

  RunFor(1.8);  // 0.9 scaled seconds
  EXPECT_TRUE(obj);
  RunFor(0.4);  // 1.1 scaled seconds
  EXPECT_FALSE(obj);
}

TEST_F(RefHandleTest, DestroyingOnlyAComponentKeepsItsObject) {
  GameObject* go = GameObject::New("Crate");
  Ref<Health> health(go->AddComponent<Health>());
  // Given a component, Destroy removes only that component, and its game object lives on without
  // it.
  Object::Destroy(health.get());
  Step();
  EXPECT_FALSE(health);
  EXPECT_EQ(go->GetComponent<Health>(), nullptr);
  EXPECT_TRUE(IsAlive(go));
}

TEST_F(RefHandleTest, CallingThroughADeadHandleThrowsNullReferenceError) {
  // A handle that was never set throws the same error as one whose object has died.
  Ref<Health> never;
  EXPECT_THROW(never->hp = 1, NullReferenceError);

  Ref<Health> health(GameObject::New("A")->AddComponent<Health>());
  Object::DestroyImmediate(health->gameObject());
  // Caught by hand because the message matters too: it has to name the handle's type.
  try {
    (void)health->hp;
    FAIL() << "expected NullReferenceError";
  } catch (const NullReferenceError& e) {
    EXPECT_NE(std::string(e.what()).find("Health"), std::string::npos) << e.what();
  }
  EXPECT_THROW((void)*health, NullReferenceError);
}

TEST_F(RefHandleTest, HandlesCompareWithPointersHandlesAndNull) {
  GameObject* go = GameObject::New("A");
  Armour* armour = go->AddComponent<Armour>();
  Ref<Armour> a(armour);
  Ref<Health> asBase = a;  // converts to a base handle
  // The object really is an Armour, so casting back down from the base handle succeeds. The cast
  // to the unrelated Palette further down gives an empty handle.
  Ref<Health> viaAs = Ref<Health>(armour).As<Armour>();

  EXPECT_TRUE(a == armour);
  EXPECT_TRUE(armour == a);
  EXPECT_TRUE(asBase == armour);
  EXPECT_TRUE(viaAs == asBase);
  EXPECT_FALSE(a == nullptr);
  // A second Health on the same game object is still unequal, because handles compare the object
  // they point to and not its type or owner.
  EXPECT_TRUE(Ref<Health>(go->AddComponent<Health>()) != asBase);
  EXPECT_EQ(Ref<Health>(armour).As<Palette>(), nullptr);

  Ref<Armour> copy = a;
  copy.reset();
  EXPECT_TRUE(copy == nullptr);
  EXPECT_TRUE(a) << "resetting one handle leaves the others";

  Object::DestroyImmediate(go);
  EXPECT_TRUE(a == nullptr);
  // The raw pointer may still be examined here only because no Step has run since the destruction.
  EXPECT_FALSE(IsAlive(armour)) << "the memory lives until the frame ends; the object is dead";
}

TEST_F(RefHandleTest, InstanceIdsAreUniqueAcrossKinds) {
  std::set<int> ids;
  for (int i = 0; i < 5; ++i) {
    GameObject* go = GameObject::New("N");
    ids.insert(go->GetInstanceID());
    ids.insert(go->transform()->GetInstanceID());
    ids.insert(go->AddComponent<Health>()->GetInstanceID());
    ids.insert(world->CreateObject<Palette>()->GetInstanceID());
  }
  // Five rounds with four kinds of object make 20 ids. A set drops duplicates, so a single clash
  // would make it smaller.
  EXPECT_EQ(ids.size(), 20u);
}

TEST_F(RefHandleTest, AnObjectAndItsComponentsShareOneName) {
  GameObject* go = GameObject::New("Before");
  Health* h = go->AddComponent<Health>();
  go->set_name("After");
  const Object& asObject = *h;
  EXPECT_EQ(asObject.name(), "After") << "also when read through Object, as logs do";
  EXPECT_EQ(static_cast<const Object&>(*go->transform()).name(), "After");
  // Renaming through a component renames the game object, and every view of the name follows.
  h->set_name("Renamed");
  EXPECT_EQ(go->name(), "Renamed");
  EXPECT_EQ(asObject.name(), "Renamed");
  EXPECT_EQ(asObject.ToString(), "Renamed (Health)");
}

TEST_F(RefHandleTest, WorldOwnedAssetsDieLikeSceneObjects) {
  Palette* p = world->CreateObject<Palette>();
  Ref<Palette> ref(p);
  Object::Destroy(p);
  EXPECT_TRUE(ref);
  Step();
  EXPECT_FALSE(ref);

  Ref<Palette> other(world->CreateObject<Palette>());
  Object::DestroyImmediate(other.get());
  EXPECT_FALSE(other);
}

}  // namespace
}  // namespace engine
