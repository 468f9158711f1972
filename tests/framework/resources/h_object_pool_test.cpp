/*
 * Checks the pools of HObjectPool, both those keyed by a prefab path and those keyed by a template
 * object. An object is taken, stays active under its pool's Show parent, is given back to wait
 * inactive under Hide, and is handed out again before a new one is built. The tests take and give
 * back through the static calls, then read the manager's tables, the idle counts and the child
 * counts of the two parents to see where the objects went. Taking registers the pool, so a test
 * looks a pool up only after such a call.
 */
#include "framework/resources/h_object_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/transform.h"
#include "framework/tasks/game_tools.h"
#include "resources_test_content.h"
#include "support/engine_fixture.h"

namespace {
using engine::GameObject;
using engine::LogType;
using engine::Transform;
using engine::Vector3;
using namespace resources_test;

// Reads the manager's tables with find, so asking about a key never registers a pool for it. The
// lookups give null for an unknown key, which lets a test tell "no pool" from "a pool that is
// empty".
class HObjectPoolTest : public ResourcesTest {
 protected:
  static HSimpleObjectPool* PathPool(const std::string& path) {
    auto& pools = HObjectPool::Instance()->pools;
    auto it = pools.find(path);
    return it == pools.end() ? nullptr : it->second.get();
  }
  // The key is the template's instance id, not its name, so two templates both called "Dot" are
  // told apart. The template is dereferenced, so it must still be alive.
  static HTemplateObjectPool* TemplatePool(const GameObject* templateObj) {
    auto& pools = HObjectPool::Instance()->templateObject;
    auto it = pools.find(templateObj->GetInstanceID());
    return it == pools.end() ? nullptr : it->second.get();
  }
  // Counts objects in use by where they hang, independently of the pool's own list. There is no
  // null check, so assert that the pool was found first.
  static int Shown(const HObjectPoolBase* pool) { return pool->showParent->childCount(); }
  static int Hidden(const HObjectPoolBase* pool) { return pool->hideParent->childCount(); }
};

TEST_F(HObjectPoolTest, FirstTakeOfAPathBuildsItsPoolUnderThePersistentManager) {
  GameObject* obj = HObjectPool::GetPrefab(kPoolItem);
  ASSERT_NE(obj, nullptr);

  HObjectPool* manager = HObjectPool::Instance();
  EXPECT_EQ(manager->gameObject()->name(), "[ObjectPool]");
  EXPECT_EQ(manager->gameObject()->scene(), world->dontDestroyScene());
  // One child means the take made exactly one pool object below the manager.
  ASSERT_EQ(manager->transform()->childCount(), 1);
  Transform* poolObject = manager->transform()->GetChild(0);
  EXPECT_EQ(poolObject->name(), kPoolItem);
  EXPECT_EQ(poolObject->position(), Vector3(0, 100, 100));
  HSimpleObjectPool* pool = PathPool(kPoolItem);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->gameObject(), poolObject->gameObject());
  EXPECT_EQ(pool->prefabPath, kPoolItem);

  // The pool woke before its path was set, so its common parent has the empty name.
  ASSERT_EQ(poolObject->childCount(), 1);
  Transform* common = poolObject->GetChild(0);
  EXPECT_EQ(common->name(), "");
  EXPECT_EQ(pool->commonParent.get(), common->gameObject());
  ASSERT_EQ(common->childCount(), 2);
  EXPECT_EQ(common->GetChild(0)->name(), "Show");
  EXPECT_EQ(common->GetChild(1)->name(), "Hide");
  EXPECT_EQ(pool->showParent.get(), common->GetChild(0));
  EXPECT_EQ(pool->hideParent.get(), common->GetChild(1));

  EXPECT_TRUE(obj->activeSelf());
  EXPECT_EQ(obj->transform()->parent(), pool->showParent.get());
  // The instance id makes each pooled object's name unique: path, then the id in square brackets.
  EXPECT_EQ(obj->name(), std::string(kPoolItem) + "[" + std::to_string(obj->GetInstanceID()) + "]");
  EXPECT_EQ(obj->scene(), world->dontDestroyScene());
}

TEST_F(HObjectPoolTest, GivenBackObjectsWaitResetUnderHideAndComeBackFirst) {
  GameObject* obj = HObjectPool::GetPrefab(kPoolItem);
  // Moves the object off the origin, otherwise the check for a reset position would pass without
  // any reset.
  obj->transform()->set_position(Vector3(7, 7, 7));
  HObjectPool::PushPrefab(kPoolItem, obj);
  HSimpleObjectPool* pool = PathPool(kPoolItem);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_EQ(obj->transform()->parent(), pool->hideParent.get());
  EXPECT_EQ(obj->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(obj->transform()->localEulerAngles(), Vector3::zero());

  // A second give-back of an idle object must not let two takers share it.
  HObjectPool::PushPrefab(kPoolItem, obj);
  // The second push is refused with a warning. Had it been queued again, the count would be 2 and
  // the next two takes would return the same object.
  EXPECT_EQ(pool->idleCount(), 1);
  EXPECT_TRUE(log->Contains(LogType::Warning, "already idle"));

  EXPECT_EQ(HObjectPool::GetPrefab(kPoolItem), obj);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_EQ(obj->transform()->parent(), pool->showParent.get());
  // The idle list is empty again after the take above, so this one has to build a new object.
  GameObject* second = HObjectPool::GetPrefab(kPoolItem);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, obj);
}

TEST_F(HObjectPoolTest, PreloadCountsIdleObjectsTowardsItsTotal) {
  GameObject* first = HObjectPool::GetPrefab(kPoolItem);
  const int firstId = first->GetInstanceID();
  HObjectPool::PushPrefab(kPoolItem, first);
  // Asks for 3 idle objects in total, not 3 more: one is already waiting, so two are built.
  HObjectPool::PreloadPrefab(kPoolItem, 3);
  HSimpleObjectPool* pool = PathPool(kPoolItem);
  EXPECT_EQ(pool->idleCount(), 3);
  EXPECT_EQ(Hidden(pool), 3);
  EXPECT_EQ(Shown(pool), 0);
  // The object that was idle before the preload keeps its place at the front, ahead of the new
  // ones.
  EXPECT_EQ(pool->pool.front()->GetInstanceID(), firstId);
  HObjectPool::PreloadPrefab(kPoolItem, 2);  // already enough
  EXPECT_EQ(pool->idleCount(), 3);
}

TEST_F(HObjectPoolTest, AnIdleObjectDestroyedMeanwhileIsReplacedByANewOne) {
  GameObject* obj = HObjectPool::GetPrefab(kPoolItem);
  // The id is saved now because obj must not be read once it is destroyed. Ids are compared
  // instead of pointers, since a new object could land at the same address.
  const int goneId = obj->GetInstanceID();
  HObjectPool::PushPrefab(kPoolItem, obj);
  // The object dies while the pool still lists it as idle, so the next take meets a dead entry and
  // has to pass over it.
  engine::Object::DestroyImmediate(obj);
  GameObject* fresh = HObjectPool::GetPrefab(kPoolItem);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->GetInstanceID(), goneId);
  EXPECT_TRUE(fresh->activeSelf());
}

// Giving back to a key that has no pool neither changes the object nor registers a pool. Active
// state, parent and position are each checked because a real give-back alters them.
TEST_F(HObjectPoolTest, GiveBacksWithoutAPoolLeaveTheObjectAlone) {
  GameObject* loose = GameObject::New("Loose");
  loose->transform()->set_position(Vector3(1, 2, 3));
  GameObject* neverPooled = GameObject::New("NeverPooled");
  HObjectPool::PushPrefab("FrameworkTests/NeverTaken", loose);
  HObjectPool::PusPrefab(neverPooled, loose);
  EXPECT_TRUE(loose->activeSelf());
  EXPECT_EQ(loose->transform()->parent(), nullptr);
  EXPECT_EQ(loose->transform()->position(), Vector3(1, 2, 3));
  EXPECT_TRUE(HObjectPool::Instance()->pools.empty());
  EXPECT_TRUE(HObjectPool::Instance()->templateObject.empty());
}

TEST_F(HObjectPoolTest, BadPathsGiveNull) {
  log->Clear();
  EXPECT_EQ(HObjectPool::GetPrefab(""), nullptr);
  EXPECT_TRUE(log->Contains(LogType::Error, "Prefab是空的"));
  // An empty path is turned away before any pool is registered, unlike the missing path below.
  EXPECT_TRUE(HObjectPool::Instance()->pools.empty());

  EXPECT_EQ(HObjectPool::GetPrefab(kMissing), nullptr);
  EXPECT_EQ(HObjectPool::GetPrefab(kMissing), nullptr);
  // Neither the two failed takes nor a preload of 4 may leave null entries behind, hence the idle
  // count of 0 below.
  HObjectPool::PreloadPrefab(kMissing, 4);
  HSimpleObjectPool* pool = PathPool(kMissing);
  ASSERT_NE(pool, nullptr);  // registered, and stays empty
  EXPECT_EQ(pool->idleCount(), 0);
  EXPECT_EQ(Hidden(pool) + Shown(pool), 0);
}

TEST_F(HObjectPoolTest, TemplatePoolsAreKeyedByTheTemplateObject) {
  GameObject* dot = GameObject::New("Dot");
  GameObject* sameName = GameObject::New("Dot");
  GameObject* clone = HObjectPool::GetPrefab_Template(dot);
  ASSERT_NE(clone, nullptr);
  HTemplateObjectPool* pool = TemplatePool(dot);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->template_.get(), dot);
  EXPECT_TRUE(pool->hideDisable);
  EXPECT_EQ(pool->gameObject()->name(), "Dot");
  EXPECT_EQ(pool->transform()->parent(), HObjectPool::Instance()->transform());
  EXPECT_EQ(pool->transform()->position(), Vector3(0, 100, 100));
  // It woke with no template yet.
  EXPECT_EQ(pool->commonParent->name(), "[TemplateParent]");
  EXPECT_EQ(clone->name(), "Dot(Clone)");
  EXPECT_EQ(clone->transform()->parent(), pool->showParent.get());

  HObjectPool::PusPrefab(dot, clone);
  EXPECT_FALSE(clone->activeSelf());
  EXPECT_EQ(clone->transform()->parent(), pool->hideParent.get());
  // As with path pools, a repeated give-back does not add the clone again.
  HObjectPool::PusPrefab(dot, clone);
  EXPECT_EQ(pool->idleCount(), 1);

  // One clone is idle already, so two more bring the total to 3.
  HObjectPool::PreloadPrefab_Template(dot, 3);
  EXPECT_EQ(pool->idleCount(), 3);
  EXPECT_EQ(Hidden(pool), 3);

  // Same name but another instance id, so this take opens a second pool instead of sharing the
  // first.
  HObjectPool::GetPrefab_Template(sameName);
  ASSERT_NE(TemplatePool(sameName), nullptr);
  EXPECT_NE(TemplatePool(sameName), pool);
  EXPECT_EQ(HObjectPool::Instance()->templateObject.size(), 2u);
}

// Traces a preload of 7 by counting the objects under Show. One is taken while the coroutine
// starts, the first frame adds five and makes 6, and the second frame takes the last one and gives
// all 7 back, which leaves 0 shown and 7 idle.
TEST_F(HObjectPoolTest, SpreadPreloadTakesFiveAFrameThenGivesAllBack) {
  engine::Coroutine preload = GameTools::StartToolCoroutine(HObjectPool::PreloadPrefabAsync(kPoolItem, 7));
  HSimpleObjectPool* pool = PathPool(kPoolItem);
  ASSERT_NE(pool, nullptr);
  // Sampled before any frame is stepped, to catch what the start of the coroutine already did.
  std::vector<int> shown = {Shown(pool)};
  for (int frame = 0; frame < 2; ++frame) {
    Step(1);
    shown.push_back(Shown(pool));
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 6, 0}));
  EXPECT_TRUE(preload.IsDone());
  EXPECT_EQ(pool->idleCount(), 7);
  EXPECT_EQ(Hidden(pool), 7);
}

TEST_F(HObjectPoolTest, ADestroyedManagerIsMadeAgainWithNewPools) {
  HObjectPool::GetPrefab(kPoolItem);
  HObjectPool* first = HObjectPool::Instance();
  // Destroys the manager object and with it the pools below it; first must not be used after this.
  engine::Object::DestroyImmediate(first->gameObject());
  HObjectPool* second = HObjectPool::Instance();
  ASSERT_NE(second, nullptr);
  // Has to be checked before the next take, which registers a pool again.
  EXPECT_TRUE(second->pools.empty());
  EXPECT_NE(HObjectPool::GetPrefab(kPoolItem), nullptr);
}

}  // namespace
