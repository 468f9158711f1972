/*
 * Loads scene files by name through SceneManager after ContentScenes::Install has run, and checks
 * the objects built, the hold of an async load and the errors logged for bad files. The first
 * fixture reads the committed content pack, and its plain and async tests share one check of the
 * finished scene. The second writes its own broken files into a pack and goes through them in one
 * world.
 */
#include "engine/assets/content_scenes.h"

#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/scene/scene_manager.h"
#include "support/content_pack.h"
#include "test_types.h"

namespace engine::assets_test {
namespace {

// The tests' committed scene: a root that refers into a second root, a copy of the Holder
// template.
class ContentScenesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testing_support::UseTestContentPack();
    ContentScenes::Install();
  }
  void ExpectEngineTestSceneBuilt() {
    GameObject* main = GameObject::Find("Main");
    GameObject* holder = GameObject::Find("Holder");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(main->scene(), SceneManager::GetActiveScene());
    auto* probe = main->GetComponent<AssetsProbe>();
    EXPECT_EQ(probe->awakeCount, 1);
    // The values recorded at Awake show that fields and references were in place before the
    // component woke, including the reference into the other root.
    EXPECT_EQ(probe->labelAtAwake, "main");
    EXPECT_EQ(probe->peerAtAwake, holder->GetComponent<AssetsProbe>());
    EXPECT_EQ(probe->other.get(), holder->transform()->Find("Left")->gameObject());
    EXPECT_EQ(holder->transform()->Find("Left")->gameObject()->GetComponent<AssetsProbe>()->label,
              "scene-left");
    EXPECT_EQ(log->Count(LogType::Error) + log->Count(LogType::Warning), 0);
  }
};

TEST_F(ContentScenesTest, LoadSceneBuildsTheFile) {
  EXPECT_TRUE(ContentScenes::Exists("EngineTest"));
  SceneManager::LoadScene("EngineTest");
  ExpectEngineTestSceneBuilt();
}

TEST_F(ContentScenesTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  auto op = SceneManager::LoadSceneAsync("EngineTest");
  // Cleared before the first frame runs. The ten steps then leave the load at 0.9 with nothing
  // built, so Main is not found until the flag is set and one more step has run.
  op->allowSceneActivation = false;
  Step(10);
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(GameObject::Find("Main"), nullptr);
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  ExpectEngineTestSceneBuilt();
}

class ContentSceneFileTest : public ContentTest {};

TEST_F(ContentSceneFileTest, MissingBrokenAndUnsafeScenes) {
  ContentScenes::Install();
  Write("Scenes/Broken.scene", "{\"roots\": [");
  Write("Scenes/Shape.scene", R"({"objects": []})");
  Write("Scenes/Refs.scene", R"({"roots": [{"name": "A", "components": [{"type": "AssetsProbe", "other": {"ref": "B/C"}}]}]})");
  struct Case {
    const char* scene;
    const char* logged;
  };
  const Case cases[] = {
      {"Nowhere", "Scene 'Nowhere' couldn't be loaded"},
      {"Broken", "Scenes/Broken.scene is not valid JSON"},
      {"Shape", "a scene file is {\"roots\": [objects]}"},
      {"Refs", "Scenes/Refs.scene: A: AssetsProbe.other: unresolved reference: no object at 'B/C'"},
      {"../Scenes/Refs", "'..' is not allowed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    log->Clear();
    // A failed load still returns a scene, so a null check can't detect the failure; the logged
    // error is what tells the caller.
    EXPECT_NE(SceneManager::LoadScene(c.scene), nullptr);
    EXPECT_TRUE(log->Contains(LogType::Error, c.logged));
  }
  // Names come without folder or extension and in alphabetical order, though Shape was written
  // before Refs. Files that failed to load are listed too.
  EXPECT_EQ(ContentScenes::List(), (std::vector<std::string>{"Broken", "Refs", "Shape"}));
}

}  // namespace
}  // namespace engine::assets_test
