/*
 * Checks when destroyed objects and components get OnDisable and OnDestroy, how often, and in what
 * order. Probes write each callback to a shared journal as "Name.Callback". A test builds objects,
 * usually calls Step so that they start, clears the journal, requests a destroy and compares what
 * Noted returns. DestroyImmediate takes effect inside the call, while Destroy waits for the end of
 * the frame, so tests of the latter need another Step before they look.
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
using testing_support::Probe;

class ObjectDestroyTest : public testing_support::EngineTest {
 protected:
  // The parent is set before the Probe is added, so Awake and OnEnable, which run inside
  // AddComponent, already see the final place in the hierarchy.
  Probe* MakeProbe(const std::string& name, Transform* parent = nullptr) {
    GameObject* go = GameObject::New(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go->AddComponent<Probe>();
  }
  // Root <- Child <- Grandchild, all started.
  Probe* MakeTree() {
    Probe* root = MakeProbe("Root");
    Probe* child = MakeProbe("Child", root->transform());
    MakeProbe("Grandchild", child->transform());
    // Step lets all three probes start, then the journal is cleared, so a test sees only what its
    // own destroy causes.
    Step();
    ClearJournal();
    return root;
  }
};

TEST_F(ObjectDestroyTest, ImmediateDestroyRunsOnDisableAndOnDestroyChildrenFirst) {
  Probe* root = MakeTree();
  // No Step follows: all six notes must be there when the call returns. Each object finishes both
  // callbacks before its parent begins.
  Object::DestroyImmediate(root->gameObject());
  EXPECT_THAT(Noted(), ElementsAre("Grandchild.OnDisable", "Grandchild.OnDestroy",
                                   "Child.OnDisable", "Child.OnDestroy", "Root.OnDisable",
                                   "Root.OnDestroy"));
}

TEST_F(ObjectDestroyTest, DestroyRunsExactlyOnceHoweverOftenItIsAsked) {
  Probe* root = MakeTree();
  GameObject* go = root->gameObject();
  Ref<GameObject> handle(go);
  Object::Destroy(go);
  Object::Destroy(go);
  Object::Destroy(root);  // the component too
  // This request falls due half a second later, long after the object is gone. RunFor(1.0) below
  // runs past that moment to show that it adds no second OnDestroy.
  Object::Destroy(go, 0.5f);
  root->onDestroy = [go] { Object::DestroyImmediate(go); };  // again, from inside
  Step();
  Object::Destroy(handle.get());  // a dead handle reads null: nothing to do
  Object::DestroyImmediate(handle.get());
  RunFor(1.0);
  EXPECT_THAT(Noted("Root.On"), ElementsAre("Root.OnDisable", "Root.OnDestroy"));
  EXPECT_EQ(Noted("Grandchild.OnDestroy").size(), 1u);
}

TEST_F(ObjectDestroyTest, DestroyCalledDuringUpdateRunsAfterLateUpdate) {
  Probe* a = MakeProbe("A");
  Probe* victim = MakeProbe("Victim");
  Step();
  ClearJournal();
  // A was created first, so its Update runs before Victim's. Victim still gets its own Update and
  // LateUpdate in that frame because the destroy waits.
  a->onUpdate = [victim] { Object::Destroy(victim->gameObject()); };
  Step();
  EXPECT_THAT(Noted("Victim."), ElementsAre("Victim.Update", "Victim.LateUpdate",
                                            "Victim.OnDisable", "Victim.OnDestroy"));
}

TEST_F(ObjectDestroyTest, ImmediatelyDestroyedObjectsGetNoFurtherCallbacks) {
  Probe* killer = MakeProbe("Killer");
  Probe* victim = MakeProbe("Victim");
  Step();
  ClearJournal();
  // The lambda runs in three frames but the victim dies in the first. A Ref turns null then, where
  // a raw pointer would dangle.
  Ref<GameObject> target(victim->gameObject());
  killer->onUpdate = [target] { Object::DestroyImmediate(target.get()); };
  Step(3);
  EXPECT_THAT(Noted("Victim."), ElementsAre("Victim.OnDisable", "Victim.OnDestroy"));
}

TEST_F(ObjectDestroyTest, DestroyedBeforeStartNeverStarts) {
  Probe* p = MakeProbe("Early");
  // Awake and OnEnable already ran inside AddComponent, but no Step has run, so Start is still
  // pending and must be dropped with the object.
  Object::DestroyImmediate(p->gameObject());
  Step(2);
  EXPECT_THAT(Noted(), ElementsAre("Early.Awake", "Early.OnEnable", "Early.OnDisable",
                                   "Early.OnDestroy"));
}

// Which of OnDisable/OnDestroy a destroyed component gets depends on what it went through.
struct ObjectDestroyCase {
  const char* label;
  bool objectActive;
  bool behaviourEnabled;
  std::vector<std::string> expected;
};

class ObjectDestroyCaseTest : public ObjectDestroyTest, public ::testing::WithParamInterface<ObjectDestroyCase> {};

TEST_P(ObjectDestroyCaseTest, CallbacksMatchTheComponentState) {
  const ObjectDestroyCase& c = GetParam();
  GameObject* go = GameObject::New("X");
  // Deactivating before AddComponent is what keeps the probe from waking. Done afterwards, Awake
  // would already have run.
  if (!c.objectActive) go->SetActive(false);
  Probe* p = go->AddComponent<Probe>();
  if (!c.behaviourEnabled) p->set_enabled(false);
  Step();
  ClearJournal();
  Object::Destroy(go);
  Step();
  // The "X.On" filter leaves out the Update and LateUpdate notes that an enabled probe also writes
  // during this Step.
  EXPECT_EQ(Noted("X.On"), c.expected) << c.label;
}

// Test names come from the two flags, for example "ActiveDisabled" for the second case. A further
// case with the same pair of flags would produce a duplicate name, which gtest rejects.
INSTANTIATE_TEST_SUITE_P(
    States, ObjectDestroyCaseTest,
    ::testing::Values(
        ObjectDestroyCase{"active and enabled", true, true, {"X.OnDisable", "X.OnDestroy"}},
        ObjectDestroyCase{"disabled behaviour", true, false, {"X.OnDestroy"}},
        ObjectDestroyCase{"never active, never awake", false, true, {}}),
    [](const auto& info) { return std::string(info.param.objectActive ? "Active" : "Inactive") +
                                  (info.param.behaviourEnabled ? "Enabled" : "Disabled"); });

TEST_F(ObjectDestroyTest, OnDestroyMayDestroyAndCreateOthers) {
  Probe* a = MakeProbe("A");
  Probe* b = MakeProbe("B");
  Ref<GameObject> bRef(b->gameObject());
  Ref<GameObject> spawned;
  a->onDestroy = [&] {
    Object::Destroy(b->gameObject());
    spawned = GameObject::New("Spawned");
  };
  Step();
  Object::Destroy(a->gameObject());
  Step();
  EXPECT_FALSE(bRef) << "a destroy requested while destroys run is still done this frame";
  EXPECT_TRUE(spawned);
  EXPECT_EQ(GameObject::Find("Spawned"), spawned.get());
}

TEST_F(ObjectDestroyTest, DestroyingTheTransformIsRefused) {
  GameObject* go = GameObject::New("Keep");
  Object::DestroyImmediate(go->transform());
  EXPECT_TRUE(IsAlive(go->transform()));
  EXPECT_TRUE(log->Contains(LogType::Error, "transform"));
}

TEST_F(ObjectDestroyTest, ComponentsOfADestroyedObjectAreGoneFromLookups) {
  Probe* root = MakeTree();
  Transform* child = root->transform()->GetChild(0);
  Object::DestroyImmediate(child->gameObject());
  EXPECT_EQ(root->transform()->childCount(), 0);
  // Only Root's own Probe is left: Grandchild went together with Child.
  EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
  EXPECT_EQ(GameObject::Find("Grandchild"), nullptr);
  EXPECT_THAT(Noted("Root"), IsEmpty());
}

}  // namespace
}  // namespace engine
