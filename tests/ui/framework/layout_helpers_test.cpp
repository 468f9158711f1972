/*
 * Builds small rect trees, rebuilds their layout and compares the resulting sizes and positions
 * with numbers worked out by hand. The fixture makes single rects and whole grids, and keeps the
 * latest grid and its cells in shared pointers that the position checks read back. Expected values
 * hold only once a forced rebuild, or a component's own Refresh, has run, so properties are set
 * first, the rebuild follows and the measuring comes last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/layout/vertical_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "ui/framework/expand_grid_layout_group.h"
#include "ui/framework/h_content_size_fitter.h"
#include "ui/framework/hui_height_fitter.h"
#include "ui/framework/ui_refresh_layout.h"
#include "ui/framework/ui_rule.h"

namespace uifw_test {
namespace {

using engine::Vector2;

// The two pointers describe the latest grid only. MakeGrid overwrites them, so a test that builds
// several grids has to destroy each one through gridRect before asking for the next.
class LayoutHelpersTest : public testing_support::EngineTest {
 protected:
  // A null parent leaves the rect as a root. Parenting keeps the local values instead of the world
  // placement, and the size is written after it, so the requested size is the one that stays.
  engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                  Vector2 size = {100, 100}) {
    engine::GameObject* go = engine::GameObject::New(name);
    go->set_layer(5);
    auto* rect = go->AddComponent<engine::RectTransform>();
    if (parent) rect->SetParent(parent, false);
    rect->set_sizeDelta(size);
    return rect;
  }
  // A grid 1000 wide with `n` children, the group's rect anchored at its parent's centre.
  ExpandGridLayoutGroup* MakeGrid(int n, engine::TextAnchor alignment) {
    // With cells 300 by 100 and gaps of 20 and 10, columns repeat every 320 and rows every 110;
    // the positions expected below are built from these two steps.
    gridRect = MakeRect("Grid", nullptr, {1000, 1200});
    auto* grid = gridRect->gameObject()->AddComponent<ExpandGridLayoutGroup>();
    grid->set_cellSize({300, 100});
    grid->set_spacing({20, 10});
    // No column count is set here, so tests that read constraintCount see what the group derived
    // from its width.
    grid->set_constraint(engine::GridConstraint::FixedColumnCount);
    grid->set_childAlignment(alignment);
    cells.clear();
    // Cells start at the default 100 by 100, so a later size of 300 by 100 can only come from the
    // layout pass.
    for (int i = 0; i < n; ++i) cells.push_back(MakeRect("Cell" + std::to_string(i), gridRect));
    return grid;
  }
  // The x of a cell's left edge and the y of its top edge, from the grid's top-left corner.
  Vector2 CellOrigin(int i) const {
    // Assumes the layout has anchored the cell at the grid's top-left corner, where sizeDelta is
    // the real size and y falls going down. A 300 by 100 cell with a centred pivot at (180, -160)
    // gives x = 180 - 150 = 30 and y = -(-160 + 50) = 110.
    const engine::RectTransform* cell = cells[static_cast<size_t>(i)];
    return {cell->anchoredPosition().x - cell->sizeDelta().x * cell->pivot().x,
            -(cell->anchoredPosition().y + cell->sizeDelta().y * (1 - cell->pivot().y))};
  }

  engine::RectTransform* gridRect = nullptr;
  std::vector<engine::RectTransform*> cells;
};

// Seven cells in three columns give two full rows and a single cell in the third, so full and
// partial rows are both covered.
TEST_F(LayoutHelpersTest, GridTakesTheColumnsThatFitAndCentresThem) {
  ExpandGridLayoutGroup* grid = MakeGrid(7, engine::TextAnchor::UpperLeft);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(gridRect);
  EXPECT_EQ(grid->constraintCount(), 3);   // (1000 + 20) / 320 = 3.19
  EXPECT_EQ(grid->padding().left, 30);     // (1000 - 900 - 40) / 2
  const float columnX[] = {30, 350, 670};  // the block of 940 sits 30 from either edge
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(CellOrigin(i).x, columnX[i % 3]);
    EXPECT_FLOAT_EQ(CellOrigin(i).y, static_cast<float>(i / 3) * 110);
    EXPECT_EQ(cells[static_cast<size_t>(i)]->sizeDelta(), Vector2(300, 100));
  }
  // Upper-left alignment: the last, single cell starts the row like the others.
  EXPECT_FLOAT_EQ(CellOrigin(6).x, 30);
  // Third row, index 2: 2 * 110 = 220.
  EXPECT_FLOAT_EQ(CellOrigin(6).y, 220);
}

// Here the alignment is centred, so a short last row must be shifted by its own width and not by
// that of the full block. One cell: 515 - 150 = 365. Two cells are 620 wide: 515 - 310 = 205, then
// 205 + 320 = 525. A full row keeps the block's own start at 45.
TEST_F(LayoutHelpersTest, IncompleteLastLineIsAlignedOnItsOwn) {
  struct Case {
    const char* what;
    int children;
    engine::GridCorner corner;
    std::vector<float> lastRowX;  // left edges of the last row's cells, in child order
  };
  // Centred: the block of 940 starts at 30 + (1000 - 970) / 2 = 45, its centre at 515.
  const Case cases[] = {
      {"one cell under rows of three", 7, engine::GridCorner::UpperLeft, {365}},
      {"two cells", 8, engine::GridCorner::UpperLeft, {205, 525}},
      {"two cells from the right", 8, engine::GridCorner::UpperRight, {525, 205}},
      {"a full last row", 9, engine::GridCorner::UpperLeft, {45, 365, 685}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpandGridLayoutGroup* grid = MakeGrid(c.children, engine::TextAnchor::UpperCenter);
    // Starting from the right reverses the order within the row but not the places taken, hence
    // {525, 205} instead of {205, 525}.
    grid->set_startCorner(c.corner);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(gridRect);
    // Index of the last row's first cell: 7 - 1, 8 - 2 and 9 - 3 all give 6, so each case checks
    // the row at y = 220.
    const int first = c.children - static_cast<int>(c.lastRowX.size());
    for (size_t k = 0; k < c.lastRowX.size(); ++k) {
      EXPECT_FLOAT_EQ(CellOrigin(first + static_cast<int>(k)).x, c.lastRowX[k]) << k;
      EXPECT_FLOAT_EQ(CellOrigin(first + static_cast<int>(k)).y, 220);
    }
    // Every cell stays inside the grid.
    for (int i = 0; i < c.children; ++i) {
      EXPECT_GE(CellOrigin(i).x, 0) << i;
      EXPECT_LE(CellOrigin(i).x + 300, 1000) << i;
    }
    // The next round builds a new grid. Until MakeGrid clears the vector, cells still points at
    // the children of the destroyed one.
    engine::Object::DestroyImmediate(gridRect->gameObject());
  }
}

// The same rule turned by 90 degrees: five cells fill downwards in columns of three, so the short
// line is the second column and the shift is vertical.
TEST_F(LayoutHelpersTest, LastColumnOfAVerticalGridIsAlignedOnItsOwn) {
  ExpandGridLayoutGroup* grid = MakeGrid(5, engine::TextAnchor::MiddleLeft);
  grid->set_startAxis(engine::GridAxis::Vertical);
  grid->set_constraint(engine::GridConstraint::FixedRowCount);
  grid->set_constraintCount(3);
  // Switches off the automatic fitting of columns and left padding, so the row count of 3 stands
  // and the padding stays 0.
  grid->controlLeft = false;
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(gridRect);
  // Columns of three cells 100 high with 10 between: the block of 320 starts at (1200 - 320) / 2.
  EXPECT_FLOAT_EQ(CellOrigin(0).y, 440);
  // Two rows further down: 440 + 2 * 110 = 660.
  EXPECT_FLOAT_EQ(CellOrigin(2).y, 660);
  // The second column holds two cells, centred on their own: (1200 - 210) / 2.
  EXPECT_FLOAT_EQ(CellOrigin(3).y, 495);
  // One row below the column's first cell: 495 + 110 = 605.
  EXPECT_FLOAT_EQ(CellOrigin(4).y, 605);
  // Without left padding the second column starts one step in, 300 + 20.
  EXPECT_FLOAT_EQ(CellOrigin(3).x, 320);
  EXPECT_EQ(grid->padding().left, 0);
}

// Cell width and horizontal gap are both 0, which would make the divisor of the column count 0.
// The group must settle on one column and still produce finite positions.
TEST_F(LayoutHelpersTest, GridWithoutRoomPerColumnFallsBackToOneAndLogsOnce) {
  ExpandGridLayoutGroup* grid = MakeGrid(3, engine::TextAnchor::UpperLeft);
  grid->set_cellSize({0, 100});
  grid->set_spacing({0, 10});
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(gridRect);
  // The second pass meets the same bad sizes, and the error count of 1 below shows that it does
  // not log again.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(gridRect);
  EXPECT_EQ(grid->constraintCount(), 1);
  EXPECT_EQ(log->Messages(engine::LogType::Error).size(), 1u);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "cell width + spacing"));
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(std::isfinite(cells[static_cast<size_t>(i)]->anchoredPosition().x));
}

// Walks the sum through its special entries. Of 100, 50 and 30 the second is switched off, and the
// unset and destroyed entries add nothing, so 100 + 30 + 20 extra = 150. The width of the target,
// 240, is left as it was.
TEST_F(LayoutHelpersTest, HeightFitterSumsTheActiveElements) {
  engine::RectTransform* holder = MakeRect("Holder", nullptr, {500, 10});
  engine::RectTransform* target = MakeRect("Target", nullptr, {240, 10});
  auto* fitter = holder->gameObject()->AddComponent<HUIHeightFitter>();
  fitter->addHeight = 20;
  fitter->targetRectTransform = target;
  for (float h : {100.0f, 50.0f, 30.0f}) fitter->elements.push_back(MakeRect("E", holder, {10, h}));
  fitter->elements[1]->gameObject()->SetActive(false);
  fitter->elements.push_back(nullptr);  // an unset entry
  engine::RectTransform* gone = MakeRect("Gone", holder, {10, 1000});
  // Listed while alive and destroyed afterwards, so the entry refers to a dead object. Its height
  // of 1000 would show at once in the sum if it were counted.
  fitter->elements.push_back(gone);
  engine::Object::DestroyImmediate(gone->gameObject());

  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(holder);
  EXPECT_EQ(target->sizeDelta(), Vector2(240, 150));
  EXPECT_FLOAT_EQ(fitter->preferredHeight(), 150);
  EXPECT_FLOAT_EQ(fitter->minWidth(), 240);
  EXPECT_EQ(fitter->layoutPriority(), 1);

  // An element whose parent is off but which is itself on still counts.
  engine::RectTransform* nested = MakeRect("Nested", fitter->elements[2], {10, 5});
  fitter->elements.push_back(nested);
  // Takes out the 30 while the nested 5 stays: 100 + 5 + 20 = 125.
  fitter->elements[2]->gameObject()->SetActive(false);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(holder);
  EXPECT_EQ(target->sizeDelta(), Vector2(240, 125));

  // Without the flag, dropping the extra height would give 105. The unchanged 125 shows that the
  // fitter no longer writes to its target.
  fitter->notWork = true;
  fitter->addHeight = 0;
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(holder);
  EXPECT_EQ(target->sizeDelta(), Vector2(240, 125));
}

// With no target set, the fitter fills in its own rect during the rebuild. The height becomes 60 +
// 40 = 100 and the width of 500 survives.
TEST_F(LayoutHelpersTest, HeightFitterWithoutTargetSizesItsOwnRect) {
  engine::RectTransform* holder = MakeRect("Holder", nullptr, {500, 10});
  auto* fitter = holder->gameObject()->AddComponent<HUIHeightFitter>();
  fitter->addHeight = 40;
  fitter->elements.push_back(MakeRect("E", holder, {10, 60}));
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(holder);
  EXPECT_EQ(fitter->targetRectTransform.get(), holder);
  EXPECT_EQ(holder->sizeDelta(), Vector2(500, 100));
}

TEST_F(LayoutHelpersTest, RuleShowsTheFirstCountObjectsAndRebuilds) {
  engine::RectTransform* list = MakeRect("List", nullptr, {200, 0});
  auto* group = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  // The group must not resize the rows. Each keeps its height of 10, so the list's fitted height
  // counts the rows that are on.
  group->set_childControlHeight(false);
  auto* fitter = list->gameObject()->AddComponent<engine::ContentSizeFitter>();
  fitter->set_verticalFit(engine::FitMode::PreferredSize);
  auto* rule = list->gameObject()->AddComponent<UIRule>();
  rule->rectTransform = list;
  for (int i = 0; i < 5; ++i)
    rule->rules.push_back(MakeRect("R" + std::to_string(i), list, {200, 10})->gameObject());

  struct Case {
    int count, shown;
  };
  // The order matters: going from 3 to 5 has to switch objects on again, and going from 9 to 0 has
  // to switch them off. Counts beyond the list show all five, and negative ones show none.
  for (const Case c : {Case{3, 3}, Case{5, 5}, Case{9, 5}, Case{0, 0}, Case{-2, 0}}) {
    SCOPED_TRACE(c.count);
    rule->Refresh(c.count);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(rule->rules[static_cast<size_t>(i)]->activeSelf(), i < c.shown) << i;
    // Rebuilt at once: the list is as tall as what it shows.
    EXPECT_FLOAT_EQ(list->sizeDelta().y, static_cast<float>(c.shown) * 10);
  }
}

TEST_F(LayoutHelpersTest, RefreshRebuildsOnlyPresentActiveRoots) {
  // Each list starts at height 0 and asks for 70, so its height alone tells whether it was
  // rebuilt.
  auto makeList = [this](const std::string& name) {
    engine::RectTransform* list = MakeRect(name, nullptr, {200, 0});
    list->gameObject()->AddComponent<HContentSizeFitter>()->set_verticalFit(
        engine::FitMode::PreferredSize);
    auto* element = list->gameObject()->AddComponent<engine::LayoutElement>();
    element->set_preferredHeight(70);
    return list;
  };
  engine::RectTransform* shown = makeList("Shown");
  engine::RectTransform* hidden = makeList("Hidden");
  hidden->gameObject()->SetActive(false);
  auto* refresh = shown->gameObject()->AddComponent<UIRefreshLayout>();
  // The hidden and the null entry stand before the shown one, so a loop that stopped at either
  // would leave the shown list at 0.
  refresh->rectTransforms = {hidden, nullptr, shown};
  refresh->Refresh();
  EXPECT_FLOAT_EQ(shown->sizeDelta().y, 70);
  EXPECT_FLOAT_EQ(hidden->sizeDelta().y, 0);
}

// Checks the reflected lookup that calls by method name depend on. The rule's Refresh must also
// report an int argument, since it takes the count to show.
TEST_F(LayoutHelpersTest, RefreshAndRuleCanBeBoundByName) {
  const engine::MethodBinding* refresh = UIRefreshLayout::StaticType().FindMethod("Refresh");
  const engine::MethodBinding* rule = UIRule::StaticType().FindMethod("Refresh");
  ASSERT_NE(refresh, nullptr);
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->arg, engine::ArgKind::Int);
}

}  // namespace
}  // namespace uifw_test
