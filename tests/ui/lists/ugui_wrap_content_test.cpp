/*
 * Drives a recycling scroll list through a 150-high view of a 250-high content, so three of its
 * five 50-high children are in view at rest. The fixture records, through the update callback, the
 * last item index handed to each child. Tests set an amount, step frames so the list can react,
 * then compare the recorded indices, the content height and the active children.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/layout/grid_layout_group.h"
#include "list_fixture.h"
#include "ui/lists/ugui_wrap_content.h"

namespace {
using list_test::NewRect;
using engine::Vector2;

// A 100 x 150 scroll view over a one-column grid of five 100 x 50 children.
class UGUIWrapContentTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    view = NewRect("Scroll", nullptr, {100, 150});
    view->set_pivot({0, 1});
    scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    content = NewRect("Content", view, {100, 5 * 50});
    content->set_anchorMin({0, 1});
    content->set_anchorMax({0, 1});
    content->set_pivot({0, 1});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->set_cellSize({100, 50});
    grid->set_constraint(engine::GridConstraint::FixedColumnCount);
    grid->set_constraintCount(1);
    for (int i = 0; i < 5; ++i) NewRect("Child", content, {100, 50})->set_pivot({0, 1});  // measured from its top
    scroll->set_content(content);
    scroll->set_horizontal(false);
    scroll->set_movementType(engine::MovementType::Unrestricted);
    wrap = content->gameObject()->AddComponent<UGUIWrapContent>();
    wrap->m_scrollRect = scroll;
    // Keyed by instance ID and not by sibling position, because recycling reorders the siblings
    // while each child keeps its ID.
    wrap->updateChildrenCallback = [this](int index, engine::Transform* t) { drawn[t->GetInstanceID()] = index; };
    Step();  // the grid places its children
  }
  int IndexOfChild(int sibling) { return drawn[content->GetChild(sibling)->GetInstanceID()]; }

  engine::RectTransform* view = nullptr;
  engine::RectTransform* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
  UGUIWrapContent* wrap = nullptr;
  std::map<int, int> drawn;
};

TEST_F(UGUIWrapContentTest, MoreItemsThanChildrenRecycleTheChildThatLeavesTheView) {
  wrap->SetAmount(20);
  Step(2);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(IndexOfChild(i), i);

  // Scrolled two rows and a bit down: the two top children move to the bottom as items 5, 6.
  for (int y = 10; y <= 110; y += 10) {
    content->set_anchoredPosition({0, static_cast<float>(y)});
    Step();
  }
  // The five children now hold items 2 to 6, and the content is 7 * 50 = 350 high: it grows with
  // the items reached so far, not to the 20 * 50 of the whole list.
  EXPECT_EQ(wrap->realIndex(), 6);
  EXPECT_EQ(IndexOfChild(3), 5);
  EXPECT_EQ(IndexOfChild(4), 6);
  EXPECT_EQ(content->sizeDelta().y, 7 * 50);
  EXPECT_EQ(dynamic_cast<engine::RectTransform*>(content->GetChild(4))->anchoredPosition().y,
            dynamic_cast<engine::RectTransform*>(content->GetChild(3))->anchoredPosition().y - 50);

  // A later count above the child count does not redraw.
  drawn.clear();
  wrap->SetAmount(30);
  Step(2);
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(wrap->dataChildCount(), 30);
}

TEST_F(UGUIWrapContentTest, FewerItemsThanChildrenHideTheSurplusAndShrinkTheContent) {
  wrap->SetAmount(3);
  Step(2);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(content->GetChild(i)->gameObject()->activeSelf(), i < 3) << i;
  // Two hidden children take two rows off: 250 - 100 = 150.
  EXPECT_EQ(content->sizeDelta().y, 5 * 50 - 2 * 50);
}

TEST_F(UGUIWrapContentTest, MissingScrollViewIsLogged) {
  wrap->m_scrollRect = nullptr;
  wrap->SetAmount(3);
  Step(2);
  EXPECT_EQ(log->Count(engine::LogType::Error), 1);
}

}  // namespace
