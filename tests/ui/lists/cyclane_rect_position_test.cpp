/*
 * Checks how a recycling list turns a scroll position between 0 and 1 into items, and how a
 * scrollbar stays in step with it. Just a few cells exist at a time, so the position must be
 * worked out from the whole item count rather than from the cells present. The tests set a count,
 * refill, run some frames and then move either the list or the bar, reading the result from the
 * other side.
 */
#include <gtest/gtest.h>

#include "engine/ui/widgets/scrollbar.h"
#include "list_fixture.h"

namespace {
using namespace list_test;

constexpr const char* kRow = "PositionTests/Row";      // 400 x 50
constexpr const char* kColumn = "PositionTests/Column";  // 100 x 300

class CyclaneRectPositionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterCellTemplate(kRow, {400, 50});
    RegisterCellTemplate(kColumn, {100, 300});
  }
  static engine::Scrollbar* NewScrollbar() {
    return NewRect("Bar", nullptr, {20, 300})->gameObject()->AddComponent<engine::Scrollbar>();
  }
};

TEST_F(CyclaneRectPositionTest, NormalisedPositionRoundTripsOverTheWholeListOnEitherAxis) {
  ListRig<CyclaneVerticalRect> rows(kRow, {400, 300});
  rows.list->totalCount = 1000;
  rows.list->RefillCells(0, true);
  ListRig<CyclaneHorizontalRect> columns(kColumn, {400, 300});
  columns.list->totalCount = 1000;
  columns.list->RefillCells(0, true);
  Step();
  EXPECT_NEAR(rows.list->verticalNormalizedPosition(), 0, 1e-4f);
  EXPECT_NEAR(columns.list->horizontalNormalizedPosition(), 0, 1e-4f);

  // (value, first item that must be shown on rows, on columns)
  struct Case {
    float value;
    int row, column;
  } cases[] = {{0.5f, (50000 - 300) / 2 / 50, (100000 - 400) / 2 / 100}, {1.0f, 999, 999}, {0.0f, 0, 0}};
  for (const Case& c : cases) {
    rows.list->SetVerticalNormalizedPosition(c.value);
    columns.list->SetHorizontalNormalizedPosition(c.value);
    // A jump this long replaces all the shown cells, so frames are run before the range is read.
    Step(3);
    EXPECT_NEAR(rows.list->verticalNormalizedPosition(), c.value, 1e-3f) << c.value;
    EXPECT_NEAR(columns.list->horizontalNormalizedPosition(), c.value, 1e-3f) << c.value;
    EXPECT_TRUE(rows.Consecutive());
    EXPECT_TRUE(columns.Consecutive());
    EXPECT_LE(rows.list->itemTypeStart, c.row);
    // itemTypeEnd is one past the last shown item, hence strictly greater here and less-or-equal
    // for the start.
    EXPECT_GT(rows.list->itemTypeEnd, c.row);
    EXPECT_LE(columns.list->itemTypeStart, c.column);
    EXPECT_GT(columns.list->itemTypeEnd, c.column);
  }
}

TEST_F(CyclaneRectPositionTest, EmptyOrFittingListsReportFixedPositionsAndIgnoreSetters) {
  ListRig<CyclaneVerticalRect> rig(kRow, {400, 300});
  rig.list->totalCount = 0;
  rig.list->RefillCells(0, true);
  Step();
  // With no items there is no range to divide by, and the list answers with the middle on both
  // axes.
  EXPECT_EQ(rig.list->normalizedPosition(), engine::Vector2(0.5f, 0.5f));
  rig.list->set_normalizedPosition({1, 1});
  EXPECT_EQ(rig.content->anchoredPosition(), engine::Vector2(0, 0));

  rig.list->totalCount = 3;  // 150 of 300: everything fits
  rig.list->RefillCells(0, true);
  Step();
  EXPECT_EQ(rig.list->verticalNormalizedPosition(), 0);
  rig.list->SetVerticalNormalizedPosition(1);
  // The scrollable length is negative here (150 - 300), so the request for the far end must not
  // move the content.
  EXPECT_NEAR(rig.content->anchoredPosition().y, 0, 0.01f);
}

TEST_F(CyclaneRectPositionTest, ScrollbarDrivesTheListAndFollowsItWhileEnabled) {
  ListRig<CyclaneVerticalRect> rig(kRow, {400, 300});
  engine::Scrollbar* bar = NewScrollbar();
  rig.list->m_VerticalScrollbar = bar;
  // The rig has already enabled the list before the bar is assigned, and binding happens on
  // enabling, so the list is switched off and on again.
  rig.list->set_enabled(false);
  rig.list->set_enabled(true);  // binds the scrollbar
  rig.list->totalCount = 1000;
  rig.list->RefillCells(0, true);
  Step();
  EXPECT_NEAR(bar->value(), 0, 1e-4f);
  // 300 / 50000 gives a handle of 0.006. Measured against the few rows present it would nearly
  // fill the bar.
  EXPECT_NEAR(bar->size(), 300.0f / (1000 * 50), 1e-4f);  // the view against all rows, not the shown ones

  bar->set_value(0.5f);
  Step(3);
  EXPECT_NEAR(rig.list->verticalNormalizedPosition(), 0.5f, 1e-3f);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);

  rig.list->SetVerticalNormalizedPosition(0.25f);  // the list moves: the bar follows
  Step(2);
  EXPECT_NEAR(bar->value(), 0.25f, 1e-3f);

  rig.list->set_enabled(false);
  // The position is read after disabling, so the comparison covers just the bar's change. No frame
  // runs in between, which tests the bar's direct callback.
  const float y = rig.content->anchoredPosition().y;
  bar->set_value(0.9f);
  EXPECT_EQ(rig.content->anchoredPosition().y, y);  // unbound while disabled
}

TEST_F(CyclaneRectPositionTest, AutoHideScrollbarShowsOnlyWhenTheContentOverflows) {
  ListRig<CyclaneVerticalRect> rig(kRow, {400, 300});
  engine::Scrollbar* bar = NewScrollbar();
  rig.list->m_VerticalScrollbar = bar;
  rig.list->m_VerticalScrollbarVisibility = ScrollbarVisibility::AutoHide;
  rig.list->totalCount = 3;
  rig.list->RefillCells(0, true);
  Step(2);
  // Three rows take 150 of the 300 units, so there is nothing to scroll and the bar's object is
  // switched off. With 1000 rows it must come back without the list being recreated.
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  rig.list->totalCount = 1000;
  rig.list->RefillCells(0, true);
  Step(2);
  EXPECT_TRUE(bar->gameObject()->activeSelf());
}

}  // namespace
