/*
 * Exercises two ways of reusing list cells: the named pools of SGResourceManager and the layout
 * component that keeps its own idle cells. The fixture registers one 200 x 40 template, and the
 * tests create pools from it by path, take objects out, give them back and compare the stack size
 * with the in-use count. The layout test also checks where idle and shown cells are placed, and
 * there frames must run before the cells exist.
 */
#include <gtest/gtest.h>

#include "list_fixture.h"
#include "ui/lists/simple_vertical_layout_and_pool.h"

namespace {
using namespace list_test;

constexpr const char* kCell = "PoolTests/Cell";

class CellPoolsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterCellTemplate(kCell, {200, 40});
  }
  SG::SGResourceManager* manager() { return SG::SGResourceManager::Instance(); }
};

TEST_F(CellPoolsTest, GrowthModesCloneAsMuchAsTheyShould) {
  struct Case {
    SG::PoolInflationType type;
    int handedOut;      // objects taken before the checked request
    int stackAfter;     // stack size after the checked request
  };
  // INCREMENT from 6 objects: pops down to 1, then clones one per request.
  // DOUBLE with 1 left and 5 in use: clones 1 + 5 before popping.
  const Case cases[] = {{SG::PoolInflationType::INCREMENT, 0, 5},
                        {SG::PoolInflationType::INCREMENT, 5, 1},
                        {SG::PoolInflationType::DOUBLE, 5, 6}};
  int n = 0;
  for (const Case& c : cases) {
    std::string name = kCell + std::to_string(n++);
    // Pools are looked up by name, so the same template is cached under a new name for each case
    // and the counts start afresh.
    HResourceManager::AddResoucrceCache(name, HResourceManager::GetResoucresSync(kCell));
    manager()->InitPool(name, 5, c.type);
    SG::Pool* pool = manager()->FindPool(name);
    ASSERT_NE(pool, nullptr);
    // Asking for 5 leaves 6 on the stack, and the expected numbers in the table start from that 6.
    EXPECT_EQ(pool->stackCount(), 6);
    for (int i = 0; i < c.handedOut; ++i) ASSERT_NE(manager()->GetObjectFromPool(name), nullptr);
    ASSERT_NE(manager()->GetObjectFromPool(name), nullptr);
    // Traced for DOUBLE: 6 - 5 = 1 left, 6 clones make 7, and the pop leaves 6. For INCREMENT
    // after 5 taken: 1 left, one clone makes 2, and the pop leaves 1.
    EXPECT_EQ(pool->stackCount(), c.stackAfter) << n;
    EXPECT_EQ(pool->objectsInUse, c.handedOut + 1);
  }
}

TEST_F(CellPoolsTest, ClonesRunTheirCellInitOnce) {
  manager()->InitPool(kCell, 2);
  engine::GameObject* go = manager()->GetObjectFromPool(kCell);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->GetComponent<RowCell>()->inits, 1);
  EXPECT_EQ(go->GetComponent<SG::PoolObject>()->poolName, kCell);
}

TEST_F(CellPoolsTest, ReturningTwiceCountsTwiceButStacksOnce) {
  manager()->InitPool(kCell, 5);
  SG::Pool* pool = manager()->FindPool(kCell);
  engine::GameObject* go = manager()->GetObjectFromPool(kCell);
  manager()->ReturnObjectToPool(go);
  manager()->ReturnObjectToPool(go);
  // The in-use count goes 1, 0, -1 because a return lowers it even when the object is already
  // stacked. The stack itself refuses the duplicate and stays at 6, so one object cannot be handed
  // out to two users.
  EXPECT_EQ(pool->objectsInUse, -1);
  EXPECT_EQ(pool->stackCount(), 6);
}

TEST_F(CellPoolsTest, WrongPoolsAndMissingTemplatesAreLogged) {
  manager()->InitPool("PoolTests/Missing", 3);
  EXPECT_TRUE(log->Contains(engine::LogType::Error,
                            "[ResourceManager] Invalide prefab name for pooling :PoolTests/Missing"));
  EXPECT_EQ(manager()->GetObjectFromPool("PoolTests/Missing"), nullptr);

  manager()->InitPool(kCell, 2);
  SG::Pool* pool = manager()->FindPool(kCell);
  engine::GameObject* go = manager()->GetObjectFromPool(kCell);
  auto* po = go->GetComponent<SG::PoolObject>();
  // The name on the object is what the pool compares with its own. Calling the pool directly
  // brings the mismatch to that check, and the refused return leaves the in-use count at 1.
  po->poolName = "Other";
  pool->ReturnObjectToPool(po);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Trying to add object to incorrect pool Other " + std::string(kCell)));
  EXPECT_EQ(pool->objectsInUse, 1);
}

TEST_F(CellPoolsTest, LayoutPoolParksIdleCellsAndStacksShownOnes) {
  engine::RectTransform* parent = NewRect("Content", nullptr, {200, 0});
  auto* layout = parent->gameObject()->AddComponent<SimpleVerticalLayoutAndPool>();
  layout->targetParent = parent;
  layout->top = 5;
  layout->bottom = 7;
  layout->interval = 2;
  layout->UpdateContent();
  // With no cells the height is just the paddings, 5 + 7, without an interval.
  EXPECT_EQ(parent->rect().height, 12);

  layout->AddPool(kCell, 2);
  // The cells are not expected straight after AddPool; the frames give the layout time to create
  // both.
  Step(3);
  ASSERT_EQ(layout->allItemKeyCache[kCell].size(), 2u);
  auto second = layout->allItemKeyCache[kCell][1];
  // An idle cell is parked at 11000, far above the content, and made transparent.
  EXPECT_EQ(second->InstanceTransform->anchoredPosition().y, 2 * 500 + 10000);
  EXPECT_EQ(second->canvasGroup->alpha(), 0);

  engine::GameObject* a = layout->GetObject(kCell);
  engine::GameObject* b = layout->GetObject(kCell);
  layout->AddNewItem(a, -1);
  // Index 0 puts b ahead of a, although a was added first, so a moves down by one cell and one
  // interval to -47.
  layout->AddNewItem(b, 0);
  EXPECT_EQ(b->GetComponent<engine::RectTransform>()->anchoredPosition().y, -5);
  EXPECT_EQ(a->GetComponent<engine::RectTransform>()->anchoredPosition().y, -5 - 40 - 2);
  // The interval is counted after the last cell too: 5 + 84 + 7 = 96.
  EXPECT_EQ(parent->rect().height, 5 + 2 * (40 + 2) + 7);

  // Cells are given back by instance id, not by pointer.
  layout->ReturnObject(b->GetInstanceID());
  EXPECT_EQ(layout->activeChildList.size(), 1u);
  EXPECT_EQ(b->name(), "Pool");
  EXPECT_EQ(layout->GetObject(kCell), b);  // an idle cell is reused before a new one is made
}

}  // namespace
