/*
 * Follows components from AddComponent through Awake, OnEnable, Start and the updates to
 * OnDisable, and checks how activity, enabling and reparenting change that path. Waking happens at
 * once when an object is active, whereas Start and the updates need a Step. Most tests read the
 * callback order from the shared journal. The last one counts calls instead, across many frames of
 * creating and destroying.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"
#include "support/probe.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::Note;
using testing_support::Probe;

// Notes the field value each callback sees: Awake and OnEnable run before the caller sets it.
class Configured : public Behaviour {
  ENGINE_OBJECT(Configured, Behaviour)
  void Awake() override { Say("Awake"); }
  void OnEnable() override { Say("OnEnable"); }
  void Start() override { Say("Start"); }
  int speed = 1;

 private:
  void Say(const char* what) { Note(std::string(what) + " speed=" + std::to_string(speed)); }
};

// Overrides kept private, as game code often does: they must still be called.
class PrivateTicker : public Behaviour {
  ENGINE_OBJECT(PrivateTicker, Behaviour)
 private:
  void Update() override { Note(name() + ".Update"); }
  void LateUpdate() override { Note(name() + ".LateUpdate"); }
};
// Adds no override of its own, so its updates can only come from the private ones of its base.
class DerivedTicker : public PrivateTicker {
  ENGINE_OBJECT(DerivedTicker, PrivateTicker)
};

class ComponentLifecycleTest : public testing_support::EngineTest {
 protected:
  Probe* MakeProbe(const std::string& name, Transform* parent = nullptr) {
    GameObject* go = GameObject::New(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go->AddComponent<Probe>();
  }
};

TEST_F(ComponentLifecycleTest, AwakeAndOnEnableRunInsideAddComponentBeforeFieldsAreSet) {
  GameObject* go = GameObject::New("A");
  Note("before");
  // Both callbacks finish before AddComponent returns, so they see the initial speed of 1. The
  // assignment after it is in time for Start, which waits for the Step.
  auto* c = go->AddComponent<Configured>();
  Note("after");
  c->speed = 7;
  Step();
  // A second frame, to show that Start isn't repeated.
  Step();
  EXPECT_THAT(Noted(), ElementsAre("before", "Awake speed=1", "OnEnable speed=1", "after",
                                   "Start speed=7"));
}

TEST_F(ComponentLifecycleTest, StartRunsOnceBeforeTheFirstFixedUpdateAndUpdate) {
  Probe* p = MakeProbe("P");
  // Fixed updates are noted only when this is set.
  p->noteFixed = true;
  ClearJournal();
  // 0.05 holds two steps of 0.02 and leaves 0.01. The next frame adds 0.005, and 0.015 is still
  // less than one step.
  Step(1, 0.05);   // two fixed steps of 0.02
  Step(1, 0.005);  // no fixed step
  EXPECT_THAT(Noted(), ElementsAre("P.Start", "P.FixedUpdate", "P.FixedUpdate", "P.Update",
                                   "P.LateUpdate", "P.Update", "P.LateUpdate"));
}

TEST_F(ComponentLifecycleTest, EveryUpdateRunsBeforeAnyLateUpdate) {
  MakeProbe("A");
  MakeProbe("B");
  Step();
  // The filter matches "LateUpdate" as well, so this one list shows how the two rounds are
  // ordered.
  EXPECT_THAT(Noted("Update"),
              ElementsAre("A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(ComponentLifecycleTest, PrivateAndInheritedOverridesAreCalled) {
  GameObject::New("Own")->AddComponent<PrivateTicker>();
  GameObject::New("Inherited")->AddComponent<DerivedTicker>();
  Step();
  EXPECT_THAT(Noted(), ElementsAre("Own.Update", "Inherited.Update", "Own.LateUpdate",
                                   "Inherited.LateUpdate"));
}

TEST_F(ComponentLifecycleTest, ComponentsCreatedDuringUpdateStartNextFrame) {
  Probe* a = MakeProbe("A");
  Probe* b = nullptr;
  a->onUpdate = [&] {
    // Creates B in the first frame only, or each Step would add another one.
    if (!b) b = MakeProbe("B");
  };
  Step();
  // B wakes inside A's Update but gets neither Update nor LateUpdate in that frame, although its
  // creator is still being updated.
  EXPECT_THAT(Noted("B."), ElementsAre("B.Awake", "B.OnEnable"));
  Step();
  EXPECT_THAT(Noted("B."),
              ElementsAre("B.Awake", "B.OnEnable", "B.Start", "B.Update", "B.LateUpdate"));
}

TEST_F(ComponentLifecycleTest, AComponentOnAnInactiveObjectWakesOnlyWhenActivated) {
  GameObject* parent = GameObject::New("Parent");
  parent->SetActive(false);
  GameObject* off = GameObject::New("Off");
  off->SetActive(false);
  Probe* own = off->AddComponent<Probe>();
  // Covers the second way to be inactive: Off is switched off itself, Child only through its
  // parent. Neither may wake.
  Probe* child = MakeProbe("Child", parent->transform());  // active itself, parent inactive
  Step(3);
  EXPECT_THAT(Noted(), IsEmpty());
  EXPECT_FALSE(own->HasAwoken());
  EXPECT_FALSE(child->HasAwoken());

  off->SetActive(true);
  EXPECT_THAT(Noted(), ElementsAre("Off.Awake", "Off.OnEnable"));
  parent->SetActive(true);
  Step();
  EXPECT_THAT(Noted("Child."),
              ElementsAre("Child.Awake", "Child.OnEnable", "Child.Start", "Child.Update",
                          "Child.LateUpdate"));
}

TEST_F(ComponentLifecycleTest, DisabledBehaviourGetsNoUpdatesAndStartsWhenFirstEnabled) {
  Probe* p = MakeProbe("P");
  // The Probe was enabled inside AddComponent, so switching it off now gives an OnDisable. Start
  // was still pending and must wait for the next enabling.
  p->set_enabled(false);
  Step(2);
  EXPECT_THAT(Noted(), ElementsAre("P.Awake", "P.OnEnable", "P.OnDisable"));
  ClearJournal();
  p->set_enabled(false);  // no change, no callback
  p->set_enabled(true);
  Step();
  EXPECT_THAT(Noted(), ElementsAre("P.OnEnable", "P.Start", "P.Update", "P.LateUpdate"));
}

// Turns itself off in Awake, as components that wait to be configured do.
class SelfDisabling : public Probe {
  ENGINE_OBJECT(SelfDisabling, Probe)
  void Awake() override {
    // The base version writes the "Awake" note that the test expects, so it has to be called.
    Probe::Awake();
    set_enabled(false);
  }
};

TEST_F(ComponentLifecycleTest, ABehaviourDisabledInAwakeIsNeitherEnabledNorStarted) {
  SelfDisabling* s = GameObject::New("S")->AddComponent<SelfDisabling>();
  Step(2);
  // OnDisable is missing too: a component that was never enabled has nothing to undo.
  EXPECT_THAT(Noted(), ElementsAre("S.Awake"));
  s->set_enabled(true);
  Step();
  EXPECT_THAT(Noted(), ElementsAre("S.Awake", "S.OnEnable", "S.Start", "S.Update",
                                   "S.LateUpdate"));
}

TEST_F(ComponentLifecycleTest, DeactivatingASubtreeDisablesEachEnabledComponentOnce) {
  Probe* root = MakeProbe("Root");
  Probe* mid = MakeProbe("Mid", root->transform());
  Probe* leaf = MakeProbe("Leaf", mid->transform());
  Probe* asleep = MakeProbe("Disabled", mid->transform());
  // Disabled before the subtree is switched off, so it has had its OnDisable already and must not
  // get a second one.
  asleep->set_enabled(false);
  GameObject* offChild = GameObject::New("OffChild");
  offChild->transform()->SetParent(mid->transform(), false);
  // Inactive before its Probe is added, so that Probe never wakes, whatever happens to the
  // parents.
  offChild->SetActive(false);
  offChild->AddComponent<Probe>();
  Step();
  ClearJournal();

  root->gameObject()->SetActive(false);
  // Parents come before children here, the opposite of the order in which a subtree is destroyed.
  EXPECT_THAT(Noted(), ElementsAre("Root.OnDisable", "Mid.OnDisable", "Leaf.OnDisable"));
  EXPECT_FALSE(leaf->gameObject()->activeInHierarchy());
  // Leaf's own flag is untouched. It is inactive only through Root, which is why reactivating Root
  // is enough to bring it back.
  EXPECT_TRUE(leaf->gameObject()->activeSelf());
  Step();
  EXPECT_THAT(Noted("Update"), IsEmpty());

  ClearJournal();
  root->gameObject()->SetActive(true);
  EXPECT_THAT(Noted(), ElementsAre("Root.OnEnable", "Mid.OnEnable", "Leaf.OnEnable"))
      << "the disabled behaviour and the inactive child stay off";
  EXPECT_FALSE(offChild->activeInHierarchy());
}

TEST_F(ComponentLifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  GameObject* off = GameObject::New("Off");
  off->SetActive(false);
  Probe* p = MakeProbe("P");
  Step();
  ClearJournal();
  // Only the parent changes, not P's own flag, yet moving under an inactive object must disable it
  // as SetActive would.
  p->transform()->SetParent(off->transform(), true);
  EXPECT_THAT(Noted(), ElementsAre("P.OnDisable"));
  // Back at the top level P is active again. The journal wasn't cleared, so the list holds both
  // notes, and Awake isn't repeated.
  p->transform()->SetParent(nullptr, true);
  EXPECT_THAT(Noted(), ElementsAre("P.OnDisable", "P.OnEnable"));
}

// Counts its own updates, so that bookkeeping slips (missed or doubled calls) show.
class Counter : public Component {
  // Derives from Component directly, not from Behaviour, and must be updated all the same.
  ENGINE_OBJECT(Counter, Component)
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  int updates = 0, lateUpdates = 0;
};

TEST_F(ComponentLifecycleTest, ChurnOfCreatedAndDestroyedComponentsKeepsEachUpdateExactlyOnce) {
  // Dead entries stay in the list as null Refs, so index k always means the same component here
  // and in expected.
  std::vector<Ref<Counter>> live;
  std::vector<int> expected;
  uint32_t seed = 12345;
  // A small generator with a fixed start, so each run makes the same choices. The arithmetic wraps
  // at 32 bits, and the shift drops the low bits, which repeat quickly in this kind of generator
  // and would spoil the modulo 2 below.
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int frame = 0; frame < 40; ++frame) {
    for (int i = 0; i < 8; ++i) {
      GameObject* go = GameObject::New("C");
      live.emplace_back(go->AddComponent<Counter>());
      expected.push_back(0);
    }
    // Up to five picks against eight new objects, so the population keeps growing. A pick may hit
    // a dead slot and do nothing, or hit a component whose deferred destroy is already requested.
    for (int i = 0; i < 5 && !live.empty(); ++i) {
      size_t k = next() % live.size();
      if (!live[k]) continue;
      // The immediate case empties the slot before the frame runs. In the deferred one the
      // component lives through the frame and is gone once Step returns.
      if (next() % 2) Object::DestroyImmediate(live[k]->gameObject());
      else Object::Destroy(live[k].get());  // the component only, at the frame's end
    }
    Step();
    for (size_t k = 0; k < live.size(); ++k) {
      if (!live[k]) continue;
      // Every survivor must have gained one update, including those created just before this Step:
      // a new entry goes from 0 to 1.
      ++expected[k];
      // ASSERT ends the test at the first mismatch, because later frames would only repeat the
      // same slip.
      ASSERT_EQ(live[k]->updates, expected[k]) << "frame " << frame << " component " << k;
      ASSERT_EQ(live[k]->lateUpdates, expected[k]);
    }
  }
}

}  // namespace
}  // namespace engine
