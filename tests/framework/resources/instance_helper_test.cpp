/*
 * Clones a template through InstanceHelper and checks the result: its name, parent, placement,
 * returned component, use of the cache, and callback. The fixture loads the template directly and
 * builds a parent that is both moved and turned, so a mix-up of local and world values shows in
 * the numbers. Forms that share expectations sit in case tables whose lambdas run inside the loop,
 * with the form's text as the trace of a failure. The asynchronous tests start a tool coroutine
 * and then step the world, as the load ends in a later frame.
 */
#include "framework/resources/instance_helper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/transform.h"
#include "framework/resources/h_resource_manager.h"
#include "framework/resources/spirte_late_binding.h"
#include "framework/tasks/game_tools.h"
#include "resources_test_content.h"
#include "support/engine_fixture.h"

namespace {
using engine::GameObject;
using engine::LogType;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using namespace resources_test;

// Matches within a distance of 0.001, since positions and angles pass through quaternion maths.
// Euler angles are compared as plain numbers, so 360 does not match 0.
MATCHER_P(Near, expected, "") { return Vector3::Distance(arg, expected) < 1e-3f; }

class InstanceHelperTest : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    // This load goes past HResourceManager and leaves its cache empty, which
    // PathFormsCacheOnlyWhenAsked relies on.
    original = engine::Resources::Load<GameObject>(kSample);
    // A fatal failure in SetUp keeps the test body from running, so the tests may use the template
    // without a null check.
    ASSERT_NE(original, nullptr);
    parent = GameObject::New("Parent");
    parent->transform()->set_position(Vector3(10, 0, 0));
    // The quarter turn makes a rotated offset differ from a plain one; with an unturned parent the
    // placement tests could not tell them apart.
    parent->transform()->set_eulerAngles(Vector3(0, 90, 0));
  }
  GameObject* original = nullptr;
  GameObject* parent = nullptr;
};

TEST_F(InstanceHelperTest, EveryFormNamesTheCloneLikeItsTemplate) {
  struct Case {
    const char* form;
    std::function<GameObject*()> make;
    // False means the clone must be a scene root, even where the form was handed a parent.
    bool underParent;
  };
  const std::vector<Case> cases = {
      {"template", [&] { return InstanceHelper::InstantiateGameObjSync(original); }, false},
      {"template, immediate async form", [&] { return InstanceHelper::InstantiateGameObjAsync(original); }, false},
      {"template and parent", [&] { return InstanceHelper::InstantiateGameObjSync(original, parent->transform()); }, true},
      {"path", [] { return InstanceHelper::InstantiateGameObjSync(kSample); }, false},
      {"path, not cached", [] { return InstanceHelper::InstantiateGameObjSync(kSample, false); }, false},
      {"path and parent", [&] { return InstanceHelper::InstantiateGameObjSync(kSample, parent); }, true},
      {"path and parent, not a child", [&] { return InstanceHelper::InstantiateGameObjSync(kSample, parent, false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    GameObject* clone = c.make();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, original);
    // The bare template name is expected, with nothing appended for being a clone.
    EXPECT_EQ(clone->name(), "Sample");
    EXPECT_EQ(clone->transform()->parent(), c.underParent ? parent->transform() : nullptr);
    EXPECT_EQ(clone->scene(), world->activeScene());
    // Fatal, because GetChild(0) below needs the child to exist.
    ASSERT_EQ(clone->transform()->childCount(), 1);
    EXPECT_EQ(clone->transform()->GetChild(0)->name(), "Part");
  }
}

TEST_F(InstanceHelperTest, TemplateFormsKeepTheTemplatePlacement) {
  GameObject* atRoot = InstanceHelper::InstantiateGameObjSync(original);
  EXPECT_THAT(atRoot->transform()->position(), Near(Vector3(1, 2, 3)));
  EXPECT_THAT(atRoot->transform()->eulerAngles(), Near(Vector3(0, 30, 0)));
  EXPECT_THAT(atRoot->transform()->localScale(), Near(Vector3(2, 2, 2)));
  GameObject* under = InstanceHelper::InstantiateGameObjSync(original, parent->transform());
  // Under a parent the template's numbers become local ones: (1, 2, 3) is measured from the parent
  // at (10, 0, 0), so the clone's world position differs from the template's.
  EXPECT_THAT(under->transform()->localPosition(), Near(Vector3(1, 2, 3)));
  EXPECT_THAT(under->transform()->localEulerAngles(), Near(Vector3(0, 30, 0)));
}

// World position is the parent's position plus the offset, (10, 0, 0) + (0, 0, 5) = (10, 0, 5).
// Turning the offset by the parent's 90 degrees would move the 5 onto the x axis. The rotation
// does combine: 90 + 30 gives a yaw of 120. Passing false for the child flag changes the hierarchy
// but not these world values.
TEST_F(InstanceHelperTest, PlacedFormsOffsetFromTheParentWithoutRotatingTheOffset) {
  struct Case {
    const char* form;
    std::function<GameObject*()> make;
    Transform* expectedParent;
    Vector3 position, euler;
  };
  const Vector3 pos(0, 0, 5), rot(0, 30, 0), size(3, 3, 3);
  const Quaternion rotation = Quaternion::Euler(rot);
  const std::vector<Case> cases = {
      {"Euler, child", [&] { return InstanceHelper::InstantiateGameObjSync(kSample, parent, pos, rot, size); },
       parent->transform(), Vector3(10, 0, 5), Vector3(0, 120, 0)},
      {"Euler, not a child", [&] { return InstanceHelper::InstantiateGameObjSync(kSample, parent, pos, rot, size, false); },
       nullptr, Vector3(10, 0, 5), Vector3(0, 120, 0)},
      {"Euler, no parent", [&] { return InstanceHelper::InstantiateGameObjSync(kSample, nullptr, pos, rot, size); },
       nullptr, pos, rot},
      {"rotation, child", [&] { return InstanceHelper::InstantiateGameObjSync(kSample, parent, pos, rotation, size); },
       parent->transform(), Vector3(10, 0, 5), Vector3(0, 120, 0)},
      {"rotation, no parent", [&] { return InstanceHelper::InstantiateGameObjSync(kSample, nullptr, pos, rotation, size); },
       nullptr, pos, rot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    GameObject* clone = c.make();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Sample");
    EXPECT_EQ(clone->transform()->parent(), c.expectedParent);
    EXPECT_THAT(clone->transform()->position(), Near(c.position));
    EXPECT_THAT(clone->transform()->eulerAngles(), Near(c.euler));
    // The given size replaces the template's scale of 2, and the unscaled parent leaves it at 3.
    EXPECT_THAT(clone->transform()->localScale(), Near(size));
  }
  EXPECT_EQ(engine::Debug::drawnLineCount(), 1);  // the rotation form with a parent marks its direction
}

TEST_F(InstanceHelperTest, GenericFormsGiveTheRootComponentOrNull) {
  Transform* t = InstanceHelper::InstantiateGameObjSync<Transform>(kSample, parent);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name(), "Sample");
  EXPECT_EQ(t->parent(), parent->transform());
  EXPECT_NE(InstanceHelper::InstantiateGameObjSync<Transform>(original), nullptr);
  // The template root has no such component, so the answer is null; the helper does not add one.
  EXPECT_EQ(InstanceHelper::InstantiateGameObjSync<SpirteLateBinding>(kSample), nullptr);

  // Emptied so that the error found below must come from the missing path.
  log->Clear();
  EXPECT_EQ(InstanceHelper::InstantiateGameObjSync<Transform>(kMissing), nullptr);
  EXPECT_TRUE(log->Contains(LogType::Error, std::string(kMissing) + "::Null"));
  // The cast selects the overload that takes a template; a bare nullptr would not say which form
  // is meant.
  EXPECT_EQ(InstanceHelper::InstantiateGameObjSync(static_cast<GameObject*>(nullptr)), nullptr);
}

// The uncached call has to come first, because an entry made by the caching call would still be
// there. The cached object is the very one the fixture loaded, not a clone.
TEST_F(InstanceHelperTest, PathFormsCacheOnlyWhenAsked) {
  InstanceHelper::InstantiateGameObjSync(kSample, false);
  EXPECT_EQ(HResourceManager::GetRserouceCache<GameObject>(kSample), nullptr);
  InstanceHelper::InstantiateGameObjSync(kSample);
  EXPECT_EQ(HResourceManager::GetRserouceCache<GameObject>(kSample), original);
}

TEST_F(InstanceHelperTest, AsyncFormClonesUnderTheParentAfterTheLoad) {
  std::vector<GameObject*> clones;
  H_Action<GameObject*> collect = [&clones](GameObject* go) { clones.push_back(go); };
  engine::Coroutine run =
      GameTools::StartToolCoroutine(InstanceHelper::InstantiateGameObjAsync(kSample, parent->transform(), collect));
  // Starting the coroutine must not call back yet, as the load is still pending.
  EXPECT_TRUE(clones.empty());
  Step(2);
  EXPECT_TRUE(run.IsDone());
  ASSERT_EQ(clones.size(), 1u);
  EXPECT_EQ(clones[0]->name(), "Sample");
  EXPECT_EQ(clones[0]->transform()->parent(), parent->transform());
}

// Two ways to fail share one counter: a template that does not exist, and a parent destroyed while
// the load is under way. Neither may reach the callback.
TEST_F(InstanceHelperTest, AsyncFormEndsWithoutCallbackWhenTheTemplateOrParentIsMissing) {
  int calls = 0;
  H_Action<GameObject*> count = [&calls](GameObject*) { ++calls; };
  GameTools::StartToolCoroutine(InstanceHelper::InstantiateGameObjAsync(kMissing, parent->transform(), count));
  Step(2);
  EXPECT_TRUE(log->Contains(LogType::Error, std::string("Null::>>>>>") + kMissing));
  EXPECT_TRUE(log->Contains(LogType::Error, std::string(kMissing) + "::Null"));

  // PoolItem is cloned here instead of Sample so that the search by name at the end can show that
  // no clone was left behind.
  GameObject* doomed = GameObject::New("Doomed");
  GameTools::StartToolCoroutine(InstanceHelper::InstantiateGameObjAsync(kPoolItem, doomed->transform(), count));
  // Destroyed at once rather than at the end of the frame, so the parent is gone before the load
  // finishes.
  engine::Object::DestroyImmediate(doomed);
  Step(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine::GameObject::Find("PoolItem"), nullptr);
}

}  // namespace
