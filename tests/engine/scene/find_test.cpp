/*
 * Checks which objects and components each lookup returns, and in what order, on one small scene
 * that SetUp rebuilds for every test. Lookups by name, path, type and tag go through GameObject,
 * Transform and the world. The scene repeats the name PlayerFollower, has an inactive branch and
 * uses a marker type derived from another, so each query has a plausible wrong answer to avoid.
 * Expected values are the pointers SetUp stored, and lists are compared in hierarchy order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class Marker : public Behaviour {
  ENGINE_OBJECT(Marker, Behaviour)
};
// Being a Marker as well, it must turn up in searches for Marker, while a plain Marker must not
// turn up in searches for BossMarker.
class BossMarker : public Marker {
  ENGINE_OBJECT(BossMarker, Marker)
};
// Derives straight from Object, so it sits on no GameObject and can't be reached by walking the
// hierarchy.
class Settings : public Object {
  ENGINE_OBJECT(Settings, Object)
};

// Main
//   PlayerFollower (Marker)
//     Camera
//   Hidden (inactive, Marker)
//     Deep (BossMarker)
// Other
//   PlayerFollower (BossMarker)
class SceneFindTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    main = GameObject::New("Main");
    follower = Child(main, "PlayerFollower");
    followerMarker = follower->AddComponent<Marker>();
    camera = Child(follower, "Camera");
    hidden = Child(main, "Hidden");
    hiddenMarker = hidden->AddComponent<Marker>();
    deep = Child(hidden, "Deep");
    deepMarker = deep->AddComponent<BossMarker>();
    // Only Hidden is switched off. Deep stays active itself and is inactive solely through its
    // parent, which lets the tests cover both forms of inactivity.
    hidden->SetActive(false);
    other = GameObject::New("Other");
    otherFollower = Child(other, "PlayerFollower");
    otherMarker = otherFollower->AddComponent<BossMarker>();
  }
  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::New(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // These have no initial value and are usable only after SetUp. Tests that destroy one of the
  // objects must not follow its pointer afterwards.
  GameObject *main, *follower, *camera, *hidden, *deep, *other, *otherFollower;
  Marker *followerMarker, *hiddenMarker;
  BossMarker *deepMarker, *otherMarker;
};

TEST_F(SceneFindTest, GameObjectFindByNameOrPath) {
  struct Case {
    const char* query;
    GameObject* expected;
  };
  const Case cases[] = {
      {"Main", main},
      {"Camera", camera},           // any depth
      {"PlayerFollower", follower},  // the first in hierarchy order
      {"Main/PlayerFollower", follower},
      {"Other/PlayerFollower", otherFollower},
      {"/Main/PlayerFollower/Camera", camera},
      {"Deep", nullptr},         // below an inactive object
      {"Hidden", nullptr},       // inactive
      {"Main/Hidden", nullptr},  // inactive by path too
      {"Main/Camera", nullptr},  // a path is followed level by level
      {"Missing", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    // Adds the query to any failure message, since all rows share the same EXPECT line.
    SCOPED_TRACE(c.query);
    EXPECT_EQ(GameObject::Find(c.query), c.expected);
  }
}

TEST_F(SceneFindTest, TransformFindFollowsARelativePathIncludingInactive) {
  // Paths here start below t, so "Main" isn't part of them. GetPath further down does include the
  // root's name.
  Transform* t = main->transform();
  EXPECT_EQ(t->Find("PlayerFollower/Camera"), camera->transform());
  EXPECT_EQ(t->Find("Hidden/Deep"), deep->transform());
  EXPECT_EQ(t->Find("Hidden"), hidden->transform());
  EXPECT_EQ(t->Find("Camera"), nullptr) << "only direct children at each level";
  EXPECT_EQ(t->Find("PlayerFollower/Nope"), nullptr);
  // Unlike Find, FindDeep reaches past the direct children: Deep is two levels below Main.
  EXPECT_EQ(t->FindDeep("Deep"), deep->transform());
  EXPECT_EQ(deep->transform()->GetPath(), "Main/Hidden/Deep");
}

TEST_F(SceneFindTest, FindObjectOfTypeSearchesActiveObjectsUnlessAskedOtherwise) {
  EXPECT_EQ(world->FindObjectOfType<Marker>(), followerMarker);
  EXPECT_EQ(world->FindObjectOfType<BossMarker>(), otherMarker) << "the inactive one is skipped";
  // With inactive objects included, deepMarker wins over otherMarker because the Main branch comes
  // before Other.
  EXPECT_EQ(world->FindObjectOfType<BossMarker>(true), deepMarker);
  EXPECT_EQ(world->FindObjectsOfType<Marker>(),
            (std::vector<Marker*>{followerMarker, otherMarker}));
  EXPECT_EQ(world->FindObjectsOfType<Marker>(true),
            (std::vector<Marker*>{followerMarker, hiddenMarker, deepMarker, otherMarker}));

  // Disabling the component is not the same as deactivating its object: only the latter hides it
  // from the search.
  followerMarker->set_enabled(false);
  EXPECT_EQ(world->FindObjectOfType<Marker>(), followerMarker) << "a disabled one still counts";
  // Removes the component alone. The next active match is otherMarker, a BossMarker, because
  // hiddenMarker sits on an inactive object.
  Object::DestroyImmediate(followerMarker);
  EXPECT_EQ(world->FindObjectOfType<Marker>(), otherMarker);

  Settings* settings = world->CreateObject<Settings>();
  EXPECT_EQ(world->FindObjectOfType<Settings>(), settings) << "assets made at run time too";
  EXPECT_EQ(world->FindObjectOfType<Transform>(), main->transform());
}

TEST_F(SceneFindTest, ForEachGameObjectTakesTheSceneAsTheWalkReachesIt) {
  std::vector<std::string> visited;
  size_t nested = 0;
  world->ForEachGameObject(
      [&](GameObject& go) {
        visited.push_back(go.name());
        // The scene is changed only once, while the walk stands on its first object, Main.
        if (&go != main) return;
        // A walk inside the walk sees the whole scene and leaves the outer one where it was.
        world->ForEachGameObject([&](GameObject&) { ++nested; }, true);
        Child(follower, "Late");     // its parent is reached later: visited
        GameObject::New("NewRoot");  // the roots were taken already: not visited
        // Other was among the roots already taken, yet it is gone when its turn comes, so the walk
        // has to skip it.
        Object::DestroyImmediate(other);
      },
      false);
  // Seven is the whole scene before the additions: Main, its PlayerFollower, Camera, Hidden, Deep,
  // Other and the second PlayerFollower. The nested walk passes true, so the inactive two count.
  EXPECT_EQ(nested, 7u);
  EXPECT_EQ(visited, (std::vector<std::string>{"Main", "PlayerFollower", "Camera", "Late"}));
}

TEST_F(SceneFindTest, FindObjectOfTypeSeesObjectsKeptAcrossLoads) {
  GameObject* keep = GameObject::New("Keep");
  Marker* kept = keep->AddComponent<Marker>();
  Object::DontDestroyOnLoad(keep);
  SceneManager::LoadScene("Next");
  EXPECT_EQ(world->FindObjectOfType<Marker>(), kept);
  EXPECT_EQ(GameObject::Find("Keep"), keep);
}

TEST_F(SceneFindTest, ComponentsInChildrenWithAndWithoutInactive) {
  // The only BossMarker below Main is on Deep, under the inactive Hidden, so it takes the flag to
  // find it.
  EXPECT_EQ(main->GetComponentInChildren<BossMarker>(), nullptr);
  EXPECT_EQ(main->GetComponentInChildren<BossMarker>(true), deepMarker);
  EXPECT_EQ(main->GetComponentInChildren<Marker>(), followerMarker);
  EXPECT_EQ(main->GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(main->GetComponentsInChildren<Marker>(true),
            (std::vector<Marker*>{followerMarker, hiddenMarker, deepMarker}));
  EXPECT_EQ(hidden->GetComponentInChildren<Marker>(), nullptr) << "itself inactive";
  EXPECT_EQ(follower->GetComponentInChildren<Marker>(), followerMarker) << "includes itself";
}

TEST_F(SceneFindTest, ComponentInParentWalksUp) {
  EXPECT_EQ(camera->GetComponentInParent<Marker>(), followerMarker);
  EXPECT_EQ(deep->GetComponentInParent<Marker>(), nullptr) << "inactive objects are skipped";
  // The search begins at the object itself, so it returns deepMarker and not hiddenMarker one
  // level up.
  EXPECT_EQ(deep->GetComponentInParent<Marker>(true), deepMarker);
  EXPECT_EQ(camera->GetComponentInParent<BossMarker>(), nullptr);
}

TEST_F(SceneFindTest, FindByTag) {
  camera->set_tag("MainCamera");
  otherFollower->set_tag("MainCamera");
  // Deep carries the tag too but is inactive in the hierarchy, so neither tag lookup may return
  // it.
  deep->set_tag("MainCamera");
  EXPECT_EQ(GameObject::FindWithTag("MainCamera"), camera);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("MainCamera"),
            (std::vector<GameObject*>{camera, otherFollower}));
  EXPECT_TRUE(camera->CompareTag("MainCamera"));
  EXPECT_EQ(GameObject::FindWithTag("Nope"), nullptr);
}

}  // namespace
}  // namespace engine
