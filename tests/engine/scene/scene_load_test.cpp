/*
 * Checks what loading and unloading scenes does to existing objects, in which order the events
 * come, and how an asynchronous load is held back and released. A scene builder gives each loaded
 * scene a single root with a Probe, whose callbacks go to the journal. The fixture prepares one
 * root that is kept across loads, with a child, and one that is not. Tests then load by name and
 * look at the surviving objects, the scene list and the journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"
#include "support/probe.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing_support::Note;
using testing_support::Probe;

class SceneLoadTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Every scene gets one root named after it.
    SceneManager::SetSceneBuilder([](const std::string& name, Scene&) {
      // Returning false reports that the scene could not be built; AMissingSceneIsLogged relies on
      // this name.
      if (name == "Missing") return false;
      GameObject::New(name + "Root")->AddComponent<Probe>();
      return true;
    });
    // Puts the event into the same journal as the probes' entries, so that their relative order
    // can be checked.
    SceneManager::sceneLoaded() += [](Scene* s, LoadSceneMode) { Note("loaded " + s->name()); };
    stay = GameObject::New("Stays");
    stay->AddComponent<Probe>();
    GameObject* kid = GameObject::New("Kid");
    kid->transform()->SetParent(stay->transform(), false);
    // Called on the root alone; Kid is kept because it hangs below it.
    Object::DontDestroyOnLoad(stay);
    leave = GameObject::New("Leaves");
    leave->AddComponent<Probe>();
    // Runs one frame and then drops the entries made so far, so that the tests see just what their
    // own loads cause.
    Step();
    ClearJournal();
  }
  GameObject* stay = nullptr;
  GameObject* leave = nullptr;
};

TEST_F(SceneLoadTest, SingleLoadDestroysEveryRootNotKeptAcrossLoads) {
  // A Ref turns false once its object is destroyed, which the raw pointers in the fixture cannot
  // show.
  Ref<GameObject> kept(stay), gone(leave);
  Scene* next = SceneManager::LoadScene("Level");
  EXPECT_FALSE(gone);
  EXPECT_TRUE(kept);
  EXPECT_EQ(GameObject::Find("Stays/Kid")->transform()->parent(), stay->transform());
  EXPECT_EQ(SceneManager::GetActiveScene(), next);
  EXPECT_EQ(next->name(), "Level");
  // An assertion that ends the test, because the next line reads element 0. The count of 1 also
  // shows that the kept root is not among the new scene's roots.
  ASSERT_EQ(next->rootCount(), 1);
  EXPECT_EQ(next->GetRootGameObjects()[0]->name(), "LevelRoot") << "built into the new scene";
  // The old root is torn down before the new one is built, and sceneLoaded comes last, when the
  // new root is already awake and enabled. "Stays" has no entry, so it was not disabled on the
  // way.
  EXPECT_THAT(Noted(), ElementsAre("Leaves.OnDisable", "Leaves.OnDestroy", "LevelRoot.Awake",
                                   "LevelRoot.OnEnable", "loaded Level"));
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetSceneByName("Main"), nullptr);

  // A second load shows that the keeping lasts, while the root of the previous scene goes.
  SceneManager::LoadScene("Again");
  EXPECT_TRUE(kept);
  EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);
  EXPECT_NE(GameObject::Find("AgainRoot"), nullptr);
}

TEST_F(SceneLoadTest, ALoadStartedFromAnUpdateOfTheOldSceneFinishesTheFrameSafely) {
  Probe* caller = leave->GetComponent<Probe>();
  GameObject* neighbour = GameObject::New("Neighbour");
  neighbour->AddComponent<Probe>();
  // New objects start in the next frame, so this one makes Neighbour due for an Update in the
  // frame under test.
  Step();
  bool loaded = false;
  caller->onUpdate = [&loaded] {
    if (loaded) return;
    loaded = true;
    // This destroys the object whose callback is running, so nothing follows it in the callback.
    SceneManager::LoadScene("Level");
  };
  ClearJournal();
  Step();
  EXPECT_TRUE(Noted("Neighbour.Update").empty()) << "destroyed before its turn";
  EXPECT_TRUE(Noted("LevelRoot.Update").empty()) << "new objects start next frame";
  // The load in mid-frame neither skips nor repeats the kept object's Update.
  EXPECT_EQ(Noted("Stays.Update").size(), 1u);
  Step();
  EXPECT_EQ(Noted("LevelRoot.Update").size(), 1u);
}

TEST_F(SceneLoadTest, AdditiveLoadKeepsEverythingAndTheActiveScene) {
  Scene* active = SceneManager::GetActiveScene();
  Scene* extra = SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
  EXPECT_NE(GameObject::Find("Leaves"), nullptr);
  EXPECT_NE(GameObject::Find("OverlayRoot"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene(), active);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  // Removing OverlayRoot but not Leaves shows that the additive load built its root into the new
  // scene, although the active scene was another one.
  SceneManager::UnloadScene(extra);
  EXPECT_EQ(GameObject::Find("OverlayRoot"), nullptr);
  EXPECT_NE(GameObject::Find("Leaves"), nullptr);
}

TEST_F(SceneLoadTest, OnlyRootObjectsCanBeKeptAcrossLoads) {
  GameObject* child = GameObject::New("Child");
  child->transform()->SetParent(leave->transform(), false);
  Ref<GameObject> ref(child);
  // The child has a parent, so the request is answered with a warning and changes nothing: the
  // load below destroys it together with Leaves.
  Object::DontDestroyOnLoad(child);
  EXPECT_TRUE(log->Contains(LogType::Warning, "root"));
  SceneManager::LoadScene("Level");
  EXPECT_FALSE(ref) << "it went with its root";
}

TEST_F(SceneLoadTest, AMissingSceneIsLogged) {
  SceneManager::LoadScene("Missing");
  EXPECT_TRUE(log->Contains(LogType::Error, "Missing"));
  EXPECT_NE(GameObject::Find("Stays"), nullptr);
}

// Takes the shared pointer by value so that the suspended coroutine holds its own reference to the
// operation.
Routine WaitForLoad(std::shared_ptr<SceneLoadOperation> op) {
  co_await op;
  Note("routine: load done");
}

TEST_F(SceneLoadTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto op = SceneManager::LoadSceneAsync("Level");
  // Set before a frame runs, so the load has no chance to activate first.
  op->allowSceneActivation = false;
  // Runs on the kept object; on "Leaves" the routine would lose its host in the load it waits for.
  stay->GetComponent<Probe>()->StartCoroutine(WaitForLoad(op));
  // Below the lowest progress, so the first comparison passes.
  float last = -1;
  for (int i = 0; i < 30; ++i) {
    Step();
    EXPECT_GE(op->progress(), last) << "progress never goes back";
    last = op->progress();
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(GameObject::Find("Leaves"), nullptr) << "nothing unloaded while held";
  EXPECT_TRUE(Noted("routine").empty());

  op->allowSceneActivation = true;
  // A single frame has to activate the scene, replace the old objects, finish the operation and
  // resume the waiting routine.
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(GameObject::Find("Leaves"), nullptr);
  EXPECT_NE(GameObject::Find("LevelRoot"), nullptr);
  EXPECT_THAT(Noted("routine"), ElementsAre("routine: load done"))
      << "a routine kept across the load sees it complete in the same frame";
}

TEST_F(SceneLoadTest, AsyncLoadWithActivationAllowedCompletesWithinAFewFrames) {
  auto op = SceneManager::LoadSceneAsync("Level");
  bool completed = false;
  op->completed += [&](AsyncOperation&) { completed = true; };
  // The condition must come true within the limit of 10; the completed handler must have run by
  // then too.
  EXPECT_TRUE(world->RunUntil([&] { return op->isDone(); }, 10));
  EXPECT_TRUE(completed);
  EXPECT_NE(GameObject::Find("LevelRoot"), nullptr);
}

}  // namespace
}  // namespace engine
