/*
 * Tests the recycling lists as a user or a screen would drive them: fill, drag, shrink, scroll to
 * an item, and close or open the owner. Each test builds a rig, sets the item count and then
 * refills, since the count decides which items a refill may show. Results are read from the
 * indices bound to the shown cells, the list's item range and the counters of the cell pool.
 * Frames have to run between input and checks wherever the list works over time.
 */
#include <gtest/gtest.h>

#include "engine/ui/events/event_data.h"
#include "list_fixture.h"
#include "ui/lists/simple_vertical_layout_and_pool.h"

namespace {
using namespace list_test;
using engine::Vector2;

constexpr const char* kRow = "ListTests/Row";        // 400 x 50
constexpr const char* kColumn = "ListTests/Column";  // 100 x 300

class CyclaneRectTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterCellTemplate(kRow, {400, 50});
    RegisterCellTemplate(kColumn, {100, 300});
  }
  // Pools go by the template's path, so the counts cover the cells of whichever list uses that
  // path.
  static SG::Pool* PoolOf(const char* path) {
    return SG::SGResourceManager::Instance()->FindPool(path);
  }

  // Drags the list by `delta` per frame for `frames` frames, through the list's handlers.
  template <class List>
  void Drag(List* list, Vector2 delta, int frames) {
    // The event holds an absolute pointer position, so the deltas add up: 80 frames of 25 make
    // 2000 units. A frame runs after each move so that the list can recycle cells along the way,
    // as it would in play. The release at the end leaves any remaining speed to inertia.
    engine::PointerEventData e;
    e.button = engine::PointerButton::Left;
    e.position = Vector2(0, 0);
    list->OnInitializePotentialDrag(e);
    list->OnBeginDrag(e);
    for (int i = 0; i < frames; ++i) {
      e.position += delta;
      list->OnDrag(e);
      Step();
    }
    list->OnEndDrag(e);
  }
};

TEST_F(CyclaneRectTest, AThousandRowsKeepOnlyTheViewportCoveredAndRecycleUnderADrag) {
  ListRig<CyclaneVerticalRect> rig(kRow, {400, 300});
  rig.list->totalCount = 1000;
  rig.list->RefillCells(0, true);
  Step();
  // 300 / 50 = 6 rows fill the view exactly.
  EXPECT_EQ(rig.Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));

  // Taking a cell or giving it back moves it between these two counts and leaves the sum alone.
  // The sum grows just when a new cell is cloned.
  const int clonesBefore = PoolOf(kRow)->stackCount() + PoolOf(kRow)->objectsInUse;
  Drag(rig.list, {0, 25}, 80);  // 2000 units up
  RunFor(2);                    // inertia and the elastic edge settle
  EXPECT_TRUE(rig.Consecutive());
  // 2000 / 50 = 40 rows have gone by. The bound of 30 leaves room for cells kept above the view
  // and for settling.
  EXPECT_GT(rig.list->itemTypeStart, 30);
  // The viewport (300) plus the threshold hysteresis (100) and one row each side.
  EXPECT_LE(rig.list->GetChildCount(), (300 + 100) / 50 + 2);
  // Equality shows that no recycled cell was dropped without being returned to its pool.
  EXPECT_EQ(PoolOf(kRow)->objectsInUse, rig.list->GetChildCount());
  // Cells came back from the pool instead of being cloned anew.
  EXPECT_LE(PoolOf(kRow)->stackCount() + PoolOf(kRow)->objectsInUse, clonesBefore + 4);

  // The shown cells still cover the viewport.
  EXPECT_LE(rig.list->contentBounds().min().y, rig.list->viewBounds().min().y + 0.01f);
  EXPECT_GE(rig.list->contentBounds().max().y, rig.list->viewBounds().max().y - 0.01f);
}

TEST_F(CyclaneRectTest, RefillOnTheLastPageShowsAFullPage) {
  ListRig<CyclaneVerticalRect> rig(kRow, {400, 300});
  rig.list->totalCount = 1000;
  rig.list->RefillCells(998, true);
  // Starting at 998 would leave two rows and a gap below them, so the start moves back to 1000 - 6
  // = 994 and the view stays full.
  EXPECT_EQ(rig.Shown(), (std::vector<int>{994, 995, 996, 997, 998, 999}));
  EXPECT_EQ(rig.content->anchoredPosition().y, 0);
}

TEST_F(CyclaneRectTest, ShrinkingReturnsTheSurplusCells) {
  ListRig<CyclaneVerticalRect> rig(kRow, {400, 300});
  rig.list->totalCount = 1000;
  rig.list->RefillCells(0, true);

  rig.list->totalCount = 3;
  // Refreshing gives back the surplus at once, without a frame: six cells become three, and the
  // pool agrees.
  rig.list->RefreshCells();
  EXPECT_EQ(rig.Shown(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(PoolOf(kRow)->objectsInUse, 3);

  rig.list->totalCount = 0;
  rig.list->RefillCells(0, true);
  EXPECT_EQ(rig.list->GetChildCount(), 0);
  EXPECT_EQ(PoolOf(kRow)->objectsInUse, 0);

  rig.list->totalCount = 10;
  rig.list->RefillCells(0, true);
  // Clearing also resets the item count, so a later refill needs the count to be set again.
  rig.list->ClearCells();
  EXPECT_EQ(rig.list->GetChildCount(), 0);
  EXPECT_EQ(rig.list->totalCount, 0);
}

// A shown cell past the count that cannot go back to its pool stays where it is, is logged,
// and the walk goes past it instead of taking it again for ever.
TEST_F(CyclaneRectTest, RefreshingMovesPastACellThatCannotGoBackToItsPool) {
  struct Case {
    const char* name;
    bool layoutPool;
  } cases[] = {{"a content child that is no pool's", false},
               {"a layout-pool cell already destroyed", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListRig<CyclaneVerticalRect> rig(kRow, {400, 300});
    if (c.layoutPool) {
      auto* layout = rig.content->gameObject()->AddComponent<SimpleVerticalLayoutAndPool>();
      layout->targetParent = rig.content;
      // The layout must be in place before the refill, because the cells have to come from it for
      // this case.
      rig.list->prefabSource.LayoutAndPool = layout;
    }
    rig.list->totalCount = 1000;
    rig.list->RefillCells(0, true);
    // Guards the access to child 4 below and ensures there are cells past the new count of 3.
    ASSERT_GT(rig.list->GetChildCount(), 5);
    if (c.layoutPool)
      engine::Object::DestroyImmediate(rig.list->GetChild(4)->gameObject());
    else
      NewRect("Header", rig.content, {400, 50});

    rig.list->totalCount = 3;
    rig.list->RefreshCells();
    // In the first case rows 3 to 5 go back and the header remains. In the second, rows 3 and 5 go
    // back and the destroyed cell's entry remains. Either way 3 + 1 = 4.
    EXPECT_EQ(rig.list->GetChildCount(), 4);  // the three rows and the one that stayed
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "[CyclaneRect] a cell past the item count did not go"));
    // Shown() would not do here: it reads a RowCell from all the children, and the one that stayed
    // has none to read.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(rig.list->GetChild(i)->gameObject()->GetComponent<RowCell>()->index, i);
  }
}

TEST_F(CyclaneRectTest, HorizontalListRecyclesToTheRight) {
  ListRig<CyclaneHorizontalRect> rig(kColumn, {400, 300});
  rig.list->totalCount = 1000;
  rig.list->RefillCells(0, true);
  Step();
  EXPECT_EQ(rig.Shown(), (std::vector<int>{0, 1, 2, 3}));

  // Moving the content left brings in higher items: 1000 / 100 = 10 columns pass.
  Drag(rig.list, {-25, 0}, 40);  // 1000 units left
  RunFor(2);
  EXPECT_TRUE(rig.Consecutive());
  EXPECT_GT(rig.list->itemTypeStart, 5);
  // Integer division makes this 510 / 100 + 2 = 7 columns at most.
  EXPECT_LE(rig.list->GetChildCount(), (400 + 110) / 100 + 2);
}

TEST_F(CyclaneRectTest, ReverseDirectionFillsFromTheEndOfTheItems) {
  ListRig<CyclaneVerticalRect> rig(kRow, {400, 300});
  rig.list->reverseDirection = true;
  rig.list->totalCount = 1000;
  rig.list->RefillCells(0, true);
  // Offset 0 counts from the end when reversed, so the range ends at the item count while the
  // cells still read in ascending order.
  EXPECT_EQ(rig.list->itemTypeEnd, 1000);
  EXPECT_EQ(rig.Shown(), (std::vector<int>{994, 995, 996, 997, 998, 999}));
}

TEST_F(CyclaneRectTest, ScrollToCellBringsItToTheTop) {
  ListRig<CyclaneVerticalRect> rig(kRow, {400, 300});
  rig.list->totalCount = 1000;
  rig.list->RefillCells(0, true);
  Step();
  rig.list->SrollToCell(200, 6000);
  // Row 200 starts 200 * 50 = 10000 units down, so the run must be long enough for the list to
  // arrive and stop.
  RunFor(3);
  ASSERT_LE(rig.list->itemTypeStart, 200);
  ASSERT_GT(rig.list->itemTypeEnd, 200);
  EXPECT_TRUE(rig.Consecutive());
  auto* cell =
      dynamic_cast<engine::RectTransform*>(rig.list->GetChild(200 - rig.list->itemTypeStart));
  ASSERT_NE(cell, nullptr);
  // The cell's top corner goes from world space into the view's space, since viewBounds is
  // measured there.
  float cellTop = rig.list->viewRect()->InverseTransformPoint(cell->GetWorldCorners()[1]).y;
  EXPECT_NEAR(cellTop, rig.list->viewBounds().max().y, 0.5f);
  EXPECT_EQ(rig.list->velocity(), Vector2::zero());
}

TEST_F(CyclaneRectTest, BadScrollRequestsAreLoggedAndIgnored) {
  ListRig<CyclaneVerticalRect> rig(kRow, {400, 300});
  rig.list->totalCount = 10;
  rig.list->RefillCells(0, true);
  // With 10 items the valid indices are 0 to 9, so 10 is the first one refused. The next call has
  // a good index and fails on its speed alone.
  rig.list->SrollToCell(10, 100);
  rig.list->SrollToCell(3, 0);
  RunFor(1);
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "invalid index 10"));
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "invalid speed 0"));
  EXPECT_EQ(rig.list->itemTypeStart, 0);
}

TEST_F(CyclaneRectTest, AClosedOwnerStopsScrollingUntilItOpens) {
  ListRig<CyclaneVerticalRect> rig(kRow, {400, 300});
  rig.list->totalCount = 1000;
  rig.list->RefillCells(0, true);
  rig.owner->Close();
  rig.content->set_anchoredPosition({0, -200});  // pulled past the top edge
  RunFor(1);
  // Exact equality, because a closed list must not move the content at all, not even by the
  // elastic pull that would normally bring it back.
  EXPECT_EQ(rig.content->anchoredPosition().y, -200);
  rig.owner->Open();
  RunFor(2);
  EXPECT_NEAR(rig.content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(CyclaneRectTest, DeferredRefillCreatesOneCellPerFrame) {
  ListRig<CyclaneVerticalRect> rig(kRow, {400, 300});
  rig.list->totalCount = 1000;
  rig.list->RefillCells(0, false);
  Step(3);
  EXPECT_TRUE(rig.list->isLoading());
  // Six cells are needed to fill the view, so after three frames the refill is still under way. A
  // caller must wait for isLoading() to turn false before relying on the shown range.
  EXPECT_LT(rig.list->GetChildCount(), 6);
  Step(20);
  EXPECT_FALSE(rig.list->isLoading());
  EXPECT_EQ(rig.Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
