/*
 * Checks where layout groups, grids and size fitters place and size rectangles, against positions
 * worked out by hand. A test builds a container with children, sets the flags, then runs a frame
 * or an explicit rebuild before measuring, since new children stay where they were created until
 * then. Positions are read relative to the container's top-left corner with y growing downwards,
 * so expected values read like offsets on a page. Two parameterised suites cover the flag
 * combinations of rows and the fill orders of grids, and the remaining tests cover single
 * behaviours.
 */
#include <algorithm>

#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/layout/horizontal_layout_group.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/layout/layout_utility.h"
#include "engine/ui/layout/vertical_layout_group.h"
#include "engine/ui/text/text.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

class UILayoutTest : public UITest {
 protected:
  // Left and top edges of `child` measured from the container's top-left corner, and its size.
  static Rect PlacedIn(const RectTransform* container, const RectTransform* child) {
    // Corner 0 is bottom-left, 1 top-left and 2 top-right. World y grows upwards, so the y offset
    // is container minus child, which makes a child lower down give a larger value.
    auto pc = container->GetWorldCorners();
    auto cc = child->GetWorldCorners();
    return Rect(cc[1].x - pc[1].x, pc[1].y - cc[1].y, cc[2].x - cc[1].x, cc[1].y - cc[0].y);
  }
  // All children are created at the same spot, so any spread seen later comes from the layout
  // group.
  std::vector<RectTransform*> Children(RectTransform* parent, int n, Vector2 size = {30, 30}) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i) out.push_back(MakeRect("Child" + std::to_string(i), parent, {0, 0}, size));
    return out;
  }
};

// One combination of width flags, with the left edge and width expected for each of the three
// children.
struct RowCase {
  const char* name;
  bool control, expand;
  TextAnchor alignment;
  float x[3], width[3];
};

class UIHorizontalGroupTest : public UILayoutTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(UIHorizontalGroupTest, PlacesChildrenByItsFlags) {
  const RowCase& c = GetParam();
  Canvas* canvas = MakeCanvas();
  RectTransform* row = MakeRect("Row", canvas, {0, 0}, {400, 100});
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->set_padding({10, 10, 10, 10});
  group->set_spacing(5);
  group->set_childControlWidth(c.control);
  group->set_childForceExpandWidth(c.expand);
  group->set_childAlignment(c.alignment);
  auto kids = Children(row, 3);
  for (RectTransform* k : kids) {
    auto* le = k->gameObject()->AddComponent<LayoutElement>();
    // Minimum and preferred widths both differ from the rect's own width of 30, so the result
    // shows which of them the group used.
    le->set_minWidth(20);
    le->set_preferredWidth(50);
  }
  Step();
  for (int i = 0; i < 3; ++i) {
    Rect r = PlacedIn(row, kids[static_cast<size_t>(i)]);
    EXPECT_NEAR(r.x, c.x[i], 0.01f) << c.name << " child " << i;
    EXPECT_NEAR(r.width, c.width[i], 0.01f) << c.name << " child " << i;
    // Height: controlled and expanded to the padded height by default.
    EXPECT_NEAR(r.y, 10, 0.01f);
    EXPECT_NEAR(r.height, 80, 0.01f);
  }
  // Controlled children count with their preferred width: 3 * 50 + 2 * 5 spacing + 20 padding =
  // 180. Otherwise their own width of 30 counts: 90 + 10 + 20 = 120.
  EXPECT_NEAR(LayoutUtility::GetPreferredWidth(row), c.control ? 180 : 120, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, UIHorizontalGroupTest,
    ::testing::Values(
        RowCase{"control+expand", true, true, TextAnchor::UpperLeft, {10, 138.333f, 266.667f}, {123.333f, 123.333f, 123.333f}},
        RowCase{"control", true, false, TextAnchor::UpperLeft, {10, 65, 120}, {50, 50, 50}},
        RowCase{"control centred", true, false, TextAnchor::UpperCenter, {120, 175, 230}, {50, 50, 50}},
        RowCase{"neither", false, false, TextAnchor::UpperLeft, {10, 45, 80}, {30, 30, 30}},
        RowCase{"expand cells only", false, true, TextAnchor::UpperLeft, {10, 138.333f, 266.667f}, {30, 30, 30}},
        RowCase{"expand cells centred", false, true, TextAnchor::UpperCenter, {56.667f, 185, 313.333f}, {30, 30, 30}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "control+expand" becomes
      // "control_expand". Two names that differ only in punctuation would collide.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(UILayoutTest, VerticalGroupReversesAndCountsScale) {
  Canvas* canvas = MakeCanvas();
  RectTransform* column = MakeRect("Column", canvas, {0, 0}, {100, 400});
  auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->set_spacing(10);
  group->set_childControlHeight(false);
  group->set_childForceExpandHeight(false);
  group->set_childControlWidth(false);
  group->set_childForceExpandWidth(false);
  // Makes the group multiply each child's height by its local scale, so child 1 takes 50 * 2 =
  // 100. Without it the slots would be 50 each and child 1 would overlap its neighbour.
  group->set_childScaleHeight(true);
  auto kids = Children(column, 3, {40, 50});
  kids[1]->set_localScale(Vector3(1, 2, 1));
  group->set_reverseArrangement(true);
  Step();
  // Reversed: child 2 first, then the double-height child 1, then child 0.
  EXPECT_NEAR(PlacedIn(column, kids[2]).y, 0, 0.01f);
  // Offsets add up from the top: 50 + 10 = 60, then 60 + 100 + 10 = 170. The preferred height is
  // the sum 50 + 100 + 50 plus two gaps, 220.
  EXPECT_NEAR(PlacedIn(column, kids[1]).y, 60, 0.01f);
  EXPECT_NEAR(PlacedIn(column, kids[1]).height, 100, 0.01f);
  EXPECT_NEAR(PlacedIn(column, kids[0]).y, 170, 0.01f);
  EXPECT_NEAR(LayoutUtility::GetPreferredHeight(column), 220, 0.01f);
  // The group registers itself as the driver of a child it places.
  EXPECT_EQ(kids[0]->drivenByObject(), group);
}

TEST_F(UILayoutTest, IgnoredAndInactiveChildrenAreSkipped) {
  Canvas* canvas = MakeCanvas();
  RectTransform* row = MakeRect("Row", canvas, {0, 0}, {400, 100});
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->set_childControlWidth(false);
  group->set_childForceExpandWidth(false);
  auto kids = Children(row, 3);
  // The ignored child keeps its place in the hierarchy but takes no slot, so child 1 starts at 0
  // and child 2 at 30.
  kids[0]->gameObject()->AddComponent<LayoutElement>()->set_ignoreLayout(true);
  Step();
  EXPECT_NEAR(PlacedIn(row, kids[1]).x, 0, 0.01f);
  EXPECT_NEAR(PlacedIn(row, kids[2]).x, 30, 0.01f);
  kids[1]->gameObject()->SetActive(false);
  // Deactivating a child has to trigger a new layout by itself; the test requests none, and child
  // 2 must close the gap.
  Step();
  EXPECT_NEAR(PlacedIn(row, kids[2]).x, 0, 0.01f);
}

// Cells are counted from the upper-left corner whatever the start corner is, so the same
// arithmetic checks each case.
struct GridCase {
  const char* name;
  GridCorner corner;
  GridAxis axis;
  GridConstraint constraint;
  int count;
  int cells[5][2];  // column, row of each child
};

class UIGridTest : public UILayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(UIGridTest, FillsCellsFromTheStartCorner) {
  const GridCase& c = GetParam();
  Canvas* canvas = MakeCanvas();
  RectTransform* gridRect = MakeRect("Grid", canvas, {0, 0}, {320, 320});
  auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
  // Three cells and two gaps fill the 320 exactly (3 * 100 + 2 * 10), so a flexible grid fits
  // three per line. Cell starts lie 110 apart.
  grid->set_cellSize(Vector2(100, 100));
  grid->set_spacing(Vector2(10, 10));
  grid->set_startCorner(c.corner);
  grid->set_startAxis(c.axis);
  grid->set_constraint(c.constraint);
  // Set for the flexible cases too, where it must have no effect: they expect three cells per
  // line, not two.
  grid->set_constraintCount(c.count);
  auto kids = Children(gridRect, 5);
  // Lays out this subtree at once, so no frame has to run before measuring.
  LayoutRebuilder::ForceRebuildLayoutImmediate(gridRect);
  for (int i = 0; i < 5; ++i) {
    Rect r = PlacedIn(gridRect, kids[static_cast<size_t>(i)]);
    EXPECT_NEAR(r.x, c.cells[i][0] * 110.0f, 0.01f) << c.name << " child " << i;
    EXPECT_NEAR(r.y, c.cells[i][1] * 110.0f, 0.01f) << c.name << " child " << i;
    // The cell size replaces the width of 30 the children were created with.
    EXPECT_NEAR(r.width, 100, 0.01f);
  }
}

// Five children in two fixed rows need three columns, so filling along rows gives three and then
// two. In the last case two columns need three rows; starting at the lower right, the fill climbs
// column 1 from row 2 to row 0 and then goes on in column 0 from the bottom.
INSTANTIATE_TEST_SUITE_P(
    Corners, UIGridTest,
    ::testing::Values(
        GridCase{"UpperLeftRows", GridCorner::UpperLeft, GridAxis::Horizontal, GridConstraint::Flexible, 2,
                 {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        GridCase{"UpperRightRows", GridCorner::UpperRight, GridAxis::Horizontal, GridConstraint::Flexible, 2,
                 {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
        GridCase{"LowerLeftRows", GridCorner::LowerLeft, GridAxis::Horizontal, GridConstraint::Flexible, 2,
                 {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}},
        GridCase{"UpperLeftColumns", GridCorner::UpperLeft, GridAxis::Vertical, GridConstraint::Flexible, 2,
                 {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}},
        GridCase{"TwoColumns", GridCorner::UpperLeft, GridAxis::Horizontal, GridConstraint::FixedColumnCount, 2,
                 {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
        GridCase{"TwoRowsAlongRows", GridCorner::UpperLeft, GridAxis::Horizontal, GridConstraint::FixedRowCount, 2,
                 {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        GridCase{"TwoRowsAlongColumns", GridCorner::UpperLeft, GridAxis::Vertical, GridConstraint::FixedRowCount, 2,
                 {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
        GridCase{"LowerRightColumnsTwoColumns", GridCorner::LowerRight, GridAxis::Vertical,
                 GridConstraint::FixedColumnCount, 2, {{1, 2}, {1, 1}, {1, 0}, {0, 2}, {0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UILayoutTest, GridReportsItsSizeForAFitter) {
  Canvas* canvas = MakeCanvas();
  RectTransform* gridRect = MakeRect("Grid", canvas, {0, 0}, {230, 10});
  auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
  grid->set_cellSize(Vector2(100, 50));
  grid->set_spacing(Vector2(10, 5));
  grid->set_constraint(GridConstraint::FixedColumnCount);
  grid->set_constraintCount(2);
  gridRect->gameObject()->AddComponent<ContentSizeFitter>()->set_verticalFit(FitMode::PreferredSize);
  Children(gridRect, 5);
  Step();
  // Five children in two columns make three rows, so the fitter must raise the height from 10 to
  // 160.
  EXPECT_NEAR(gridRect->rect().height, 3 * 50 + 2 * 5, 0.01f);
}

TEST_F(UILayoutTest, ContentSizeFitterSizesALabelToItsText) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("Label", canvas, {0, 0}, {10, 10});
  auto* text = rt->gameObject()->AddComponent<Text>();
  text->set_fontSize(20);
  text->set_text("Hello world");
  auto* fitter = rt->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->set_horizontalFit(FitMode::PreferredSize);
  fitter->set_verticalFit(FitMode::PreferredSize);
  Step();
  const Font& font = *Font::GetDefault();
  auto width = [](const std::string& s) { return TextWidth(s, 20); };
  const float line = font.LineHeight(20);
  EXPECT_TRUE(Near(rt->rect().size(), Vector2(width("Hello world"), line)));

  // Wide enough for each of "Hello ", "world, " and "again", too narrow for two of them.
  const float narrow = std::max(width("Hello "), width("world, ")) + 0.1f;
  // Guards the premise of the wrapping checks: if even "Hello w" fitted, the line might not break
  // after "Hello ". The extra 0.1 above keeps rounding from breaking a word that should just fit.
  ASSERT_LT(narrow, width("Hello w"));
  // The horizontal fit has to be released first, or the fitter would set the width back to that of
  // the unwrapped text. The vertical fit stays on and follows the wrapping.
  fitter->set_horizontalFit(FitMode::Unconstrained);
  rt->set_sizeDelta(Vector2(narrow, rt->sizeDelta().y));
  Step();
  EXPECT_NEAR(rt->rect().height, 2 * line, 0.01f) << "wrapped into two lines at the new width";

  text->set_text("Hello world, again");
  Step();
  EXPECT_NEAR(rt->rect().height, 3 * line, 0.01f);
  EXPECT_EQ(text->cachedTextGenerator().lineCount(), 3);
}

TEST_F(UILayoutTest, ListOfLabelsGrowsWithAFitterOnTheGroup) {
  Canvas* canvas = MakeCanvas();
  RectTransform* list = MakeRect("List", canvas, {0, 0}, {200, 10});
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->set_spacing(4);
  group->set_childForceExpandHeight(false);
  list->gameObject()->AddComponent<ContentSizeFitter>()->set_verticalFit(FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i) {
    auto* t = MakeRect("Item" + std::to_string(i), list)->gameObject()->AddComponent<Text>();
    t->set_fontSize(20);
    t->set_text("Row " + std::to_string(i));
  }
  Step();
  // Sizes travel upwards: each label reports one line of height, the group adds two gaps of 4, and
  // the fitter applies the sum to the list.
  EXPECT_NEAR(list->rect().height, 3 * Font::GetDefault()->LineHeight(20) + 2 * 4, 0.01f);
  // Widths travel downwards: by default the group stretches its labels to the full 200 of the
  // list.
  EXPECT_NEAR(list->GetChild(2)->GetComponent<RectTransform>()->rect().width, 200, 0.01f);
}

TEST_F(UILayoutTest, RebuildsWaitForTheFrameOrRunOnDemand) {
  Canvas* canvas = MakeCanvas();
  RectTransform* row = MakeRect("Row", canvas, {0, 0}, {400, 100});
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->set_childControlWidth(false);
  group->set_childForceExpandWidth(false);
  // Flushes the rebuild queued by creating the group, so whatever is pending below comes from
  // adding the children.
  Step();
  auto kids = Children(row, 2);
  auto& registry = CanvasUpdateRegistry::Get();
  EXPECT_FALSE(registry.pendingLayoutRebuilds().empty());
  // A centred child of width 30 in a row of 400 starts at (400 - 30) / 2 = 185. Once placed, child
  // 1 follows child 0 directly at 30, as no spacing is set.
  EXPECT_NEAR(PlacedIn(row, kids[1]).x, 185, 0.01f) << "not placed yet: still centred";
  Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(registry.pendingLayoutRebuilds().empty());
  EXPECT_NEAR(PlacedIn(row, kids[1]).x, 30, 0.01f);
}

}  // namespace
}  // namespace uitest
