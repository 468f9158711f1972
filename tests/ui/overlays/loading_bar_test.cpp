/*
 * Runs the same checks on the progress bars of two loading screens, one built from a widget and
 * one holding its parts directly in its view. A reported value goes out through UIHelper to the
 * listeners of the shown screen; the label changes at once, while fill and pointer glide up over
 * half a second or snap down. Other tests cover reports sent while hidden, the number of listeners
 * across show, hide and unload, and the layer the screens sit on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text.h"
#include "overlays_fixture.h"
#include "ui/framework/ui_manager.h"
#include "ui/overlays/loading_bar.h"
#include "ui/overlays/ui_loading2_screen.h"
#include "ui/overlays/ui_loading_screen.h"
#include "ui/overlays/ui_loading_widget.h"

namespace overlays_test {
namespace {

struct TextCase {
  float value;
  const char* shown;
};

// Single precision decides: in double, 0.01, 0.29 and 0.57 would read "0%", "28%" and "56%".
constexpr TextCase kTextCases[] = {{0.01f, "1%"},  {0.15f, "15%"},  {0.29f, "29%"},
                                   {0.57f, "57%"}, {0.999f, "99%"}, {1, "100%"}};

TEST(LoadingTextTest, IsTheTruncatedSinglePrecisionPercent) {
  EXPECT_EQ(overlays::LoadingText(0), "0%");
  for (TextCase c : kTextCases) EXPECT_EQ(overlays::LoadingText(c.value), c.shown) << c.value;
}

// The parts of the bar of one of the two loading screens.
struct Bar {
  engine::Image* fill = nullptr;
  engine::Text* label = nullptr;
  engine::RectTransform* background = nullptr;
  engine::RectTransform* pointer = nullptr;

  float Fill() const { return fill->fillAmount(); }
  // The pointer's x starts at 0 and reaches Travel() at full fill, so at any fill it should be
  // Travel() * fill.
  float PointerX() const { return pointer->anchoredPosition().x; }
  float Travel() const { return background->rect().width; }
};

struct ScreenCase {
  const char* viewName;
  friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.viewName; }
};

class LoadingBarTest : public OverlaysTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // Initialised in the class body, which works because the framework sets the parameter before it
  // constructs the test object.
  const std::string name = GetParam().viewName;

  // Opens the screen; the bar's parts, all checked.
  Bar OpenBar() {
    H_UIFramework::ViewBase* view = Open(name);
    // EXPECT is used here because ASSERT needs a function that returns void; a missing view
    // therefore gives back a Bar of null pointers, which callers assert on.
    EXPECT_NE(view, nullptr);
    Bar bar;
    if (!view) return bar;
    // The widget is looked for first; without one, the view itself must be the second screen's
    // type and own the parts.
    if (auto* widget = view->GetComponentInChildren<UI_Loading_Widget>()) {
      bar = {widget->Progress.get(), widget->progressText.get(), widget->backgroud.get(),
             widget->pointer.get()};
    } else if (auto* own = dynamic_cast<UI_Loading2View*>(view)) {
      bar = {own->Progress.get(), own->progressText.get(), own->backgroud.get(),
             own->pointer.get()};
    }
    EXPECT_TRUE(bar.fill && bar.label && bar.background && bar.pointer);
    EXPECT_GT(bar.background ? bar.Travel() : 0, 0);
    return bar;
  }
  static void Report(float value) { UIHelper::UpdatePropress("", "", value, false, 0); }
  // Counts the listeners of the shared event, so tests compare it with a number taken beforehand
  // and not with zero.
  static size_t Listeners() { return UIManager::OnPropressUpdate().size(); }
};

TEST_P(LoadingBarTest, OpensEmptyAndLabelsEachReport) {
  Bar bar = OpenBar();
  ASSERT_TRUE(bar.label);
  EXPECT_EQ(bar.label->text(), "0%");
  EXPECT_EQ(bar.Fill(), 0);
  EXPECT_EQ(bar.PointerX(), 0);
  for (TextCase c : kTextCases) {
    Report(c.value);
    EXPECT_EQ(bar.label->text(), c.shown) << c.value;
  }
}

TEST_P(LoadingBarTest, ARiseMovesOverHalfASecondAndAFallSnaps) {
  Bar bar = OpenBar();
  ASSERT_TRUE(bar.fill);
  Report(0.25f);
  // Four frames make the half second a rise takes, so the bar rests at 0.25 before the next
  // report.
  Frames(4);
  ASSERT_FLOAT_EQ(bar.Fill(), 0.25f);

  Report(0.4f);
  EXPECT_EQ(bar.label->text(), "40%");  // the label at once
  EXPECT_FLOAT_EQ(bar.Fill(), 0.25f);
  Frames(2);
  // Halfway through the time, only the bounds are checked, so the test does not depend on the
  // easing curve.
  EXPECT_GT(bar.Fill(), 0.25f);
  EXPECT_LT(bar.Fill(), 0.4f);
  EXPECT_GT(bar.PointerX(), bar.Travel() * 0.25f);
  EXPECT_LT(bar.PointerX(), bar.Travel() * 0.4f);
  Frames(2);  // 0.5 s
  EXPECT_FLOAT_EQ(bar.Fill(), 0.4f);
  EXPECT_FLOAT_EQ(bar.PointerX(), bar.Travel() * 0.4f);

  const float pointerY = bar.pointer->anchoredPosition().y;
  Report(0.2f);
  EXPECT_FLOAT_EQ(bar.Fill(), 0.2f);
  EXPECT_FLOAT_EQ(bar.PointerX(), bar.Travel() * 0.2f);
  EXPECT_EQ(bar.pointer->anchoredPosition().y, pointerY);
  EXPECT_EQ(bar.label->text(), "20%");
}

// A report that arrives while the bar still moves to an earlier one: bar, pointer and label
// all end on the latest value.
TEST_P(LoadingBarTest, ALaterReportStopsTheMoveOfAnEarlierOne) {
  Bar bar = OpenBar();
  ASSERT_TRUE(bar.fill);
  Report(0.8f);
  Frames(1);
  Report(0.3f);  // below where the bar is now: snaps
  EXPECT_FLOAT_EQ(bar.Fill(), 0.3f);
  // Six frames outlast the half second, so a move to 0.8 that was still running would have pulled
  // the bar away from 0.3 by now.
  Frames(6);
  EXPECT_FLOAT_EQ(bar.Fill(), 0.3f);
  EXPECT_FLOAT_EQ(bar.PointerX(), bar.Travel() * 0.3f);
  EXPECT_EQ(bar.label->text(), "30%");

  Report(0.9f);
  Frames(1);
  Report(0.6f);  // above the bar, below the move's end: a new move from where it is
  Frames(6);
  EXPECT_FLOAT_EQ(bar.Fill(), 0.6f);
  EXPECT_FLOAT_EQ(bar.PointerX(), bar.Travel() * 0.6f);
  EXPECT_EQ(bar.label->text(), "60%");
}

TEST_P(LoadingBarTest, ReportsWhileHiddenAreDroppedAndTheNextOpenStartsAtZero) {
  Report(0.5f);  // before the screen exists: nothing to move
  Bar bar = OpenBar();
  ASSERT_TRUE(bar.fill);
  EXPECT_EQ(bar.label->text(), "0%");
  Report(0.5f);
  Frames(4);
  UIHelper::HideView(name);
  Report(0.9f);
  Frames(4);
  // The hidden screen keeps the 0.5 it last showed; the 0.9 changed neither bar nor label.
  EXPECT_FLOAT_EQ(bar.Fill(), 0.5f);
  EXPECT_EQ(bar.label->text(), "50%");

  // The result is not needed: hiding kept the view alive, so the pointers in bar still refer to
  // its parts.
  OpenBar();
  EXPECT_EQ(bar.Fill(), 0);
  EXPECT_EQ(bar.PointerX(), 0);
  EXPECT_EQ(bar.label->text(), "0%");
  Report(0.3f);
  Frames(4);
  EXPECT_FLOAT_EQ(bar.Fill(), 0.3f);
}

TEST_P(LoadingBarTest, ListensExactlyOnceWhileShownAndNotAtAllWhileHidden) {
  // A baseline, since others may listen to the same event.
  const size_t before = Listeners();
  for (int i = 0; i < 5; ++i) {
    OpenBar();
    EXPECT_EQ(Listeners(), before + 1);
    UIHelper::HideView(name);
    EXPECT_EQ(Listeners(), before);
  }
  Bar bar = OpenBar();
  OpenBar();  // shown again while shown
  EXPECT_EQ(Listeners(), before + 1);
  Report(0.7f);
  EXPECT_EQ(bar.label->text(), "70%");

  // Unloading destroys the view, so the pointers in bar must not be used from here on.
  UIHelper::HideView(name, true);  // unloaded
  Frames(1);
  EXPECT_EQ(ViewOf(name), nullptr);
  EXPECT_EQ(Listeners(), before);
  Report(0.2f);  // reaches nobody
}

INSTANTIATE_TEST_SUITE_P(Screens, LoadingBarTest,
                         ::testing::Values(ScreenCase{UI_LoadingManager::kViewName},
                                           ScreenCase{UI_Loading2Manager::kViewName}),
                         [](const auto& info) { return std::string(info.param.viewName); });

TEST_F(OverlaysTest, LoadingScreensSitOnTheirLayers) {
  for (const char* name : {"UI_Loading", "UI_Loading2"}) {
    // The layer is known from the screen's name before its view is made; the parent check then
    // shows that the opened view really went there.
    EXPECT_EQ(UIManager::GetViewRoot(name), 104) << name;
    H_UIFramework::ViewBase* view = Open(name);
    ASSERT_NE(view, nullptr) << name;
    EXPECT_EQ(view->transform()->parent(), UIManager::GetRoot(104)) << name;
  }
}

}  // namespace
}  // namespace overlays_test
