#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text.h"
#include "overlays_fixture.h"
#include "ui/framework/ui_manager.h"
#include "ui/overlays/ui_tip_bar_screen.h"

namespace overlays_test {
namespace {

class TipBarTest : public OverlaysTest {
 protected:
  static UI_TipBarManager* Manager() { return ManagerOf<UI_TipBarManager>("UI_TipBar"); }
  static std::string Shown(UI_TipBarView* view) { return view->text->text(); }
  // How visible the toast is.
  static float Alpha(UI_TipBarView* view) {
    return view->tween->gameObject()->GetComponent<engine::CanvasGroup>()->alpha();
  }
};

TEST_F(TipBarTest, ANewToastReplacesTheShownOneAndRestartsItsAnimation) {
  auto* view = Preload<UI_TipBarView>("UI_TipBar");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->text && view->tween);
  EXPECT_EQ(view->transform()->parent(), UIManager::GetRoot(106));
  EXPECT_EQ(Alpha(view), 0);

  UIHelper::ShowTipes("first");
  EXPECT_TRUE(UIHelper::IsShow("UI_TipBar"));
  EXPECT_EQ(Shown(view), "first");
  Seconds(1.5);
  EXPECT_FLOAT_EQ(Alpha(view), 1);

  UIHelper::ShowTipes("second");
  EXPECT_EQ(Shown(view), "second");
  EXPECT_EQ(Manager()->tipText, "second");
  Seconds(1.25);  // past the end of the first toast's animation
  EXPECT_FLOAT_EQ(Alpha(view), 1);
  EXPECT_EQ(Shown(view), "second");
  Seconds(1.5);
  EXPECT_FLOAT_EQ(Alpha(view), 0);
  EXPECT_TRUE(UIHelper::IsShow("UI_TipBar"));  // the screen stays; only the toast went
}

// The screen is made asynchronously, so the notification of the first toast finds no view.
TEST_F(TipBarTest, AToastBeforeTheScreenExistsIsKeptForTheNextOne) {
  UIHelper::ShowTipes("early");
  EXPECT_EQ(Manager()->tipText, "early");
  auto* view = Open<UI_TipBarView>("UI_TipBar");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Shown(view), "");
  EXPECT_EQ(Alpha(view), 0);

  UIHelper::ShowTipes("later");
  EXPECT_EQ(Shown(view), "later");
  Seconds(0.5);
  EXPECT_FLOAT_EQ(Alpha(view), 1);
}

}  // namespace
}  // namespace overlays_test
