/*
 * Builds a whole menu in code and drives it with scripted taps and a drag, checking layout,
 * toggles, scrolling and clicks together. SetUp assembles canvas, widgets and listeners, then
 * steps once so that layout has run before the test measures anything. The listeners count play
 * presses and record the index of each picked song, and the test compares these with what the
 * input should have hit. Sizes are in canvas units while input is in screen pixels, two thirds of
 * a pixel to the unit.
 */
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/graphics/rect_mask_2d.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/horizontal_layout_group.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/vertical_layout_group.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/toggle.h"
#include "engine/ui/widgets/toggle_group.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

// A small menu screen on a 720x1280 phone laid out for 1080x1920: a play button, three
// difficulty toggles in a row, and a list of 20 songs in a scroll view.
class UIDemoScreenTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Screen::SetResolution(720, 1280);
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Menu");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->set_uiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution(Vector2(1080, 1920));
    // Both ratios are 2/3 (720/1080 and 1280/1920), so the scale is 2/3 whatever the match value.
    scaler->set_matchWidthOrHeight(0.5f);

    play = MakeImage("Play", canvas, {0, 700}, {400, 150})->gameObject()->AddComponent<Button>();
    play->onClick().AddListener([this] { ++plays; });

    RectTransform* row = MakeRect("Difficulty", canvas, {0, 450}, {900, 120});
    auto* rowLayout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    rowLayout->set_spacing(20);
    group = row->gameObject()->AddComponent<ToggleGroup>();
    for (const char* name : {"Easy", "Normal", "Hard"}) {
      Image* bg = MakeImage(name, row);
      auto* t = bg->gameObject()->AddComponent<Toggle>();
      t->set_group(group);
      toggles.push_back(t);
    }

    Image* view = MakeImage("Songs", canvas, {0, -300}, {800, 1000});
    view->gameObject()->AddComponent<RectMask2D>();
    content = MakeRect("Content", view);
    // Content spans the view's width and hangs from its top edge; its height comes from the
    // fitter, and scrolling up raises its anchored y from 0.
    content->set_anchorMin(Vector2(0, 1));
    content->set_anchorMax(Vector2(1, 1));
    content->set_pivot(Vector2(0.5f, 1));
    content->set_sizeDelta(Vector2::zero());
    content->set_anchoredPosition(Vector2::zero());
    auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->set_spacing(10);
    list->set_childForceExpandHeight(false);
    content->gameObject()->AddComponent<ContentSizeFitter>()->set_verticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 20; ++i) {
      Image* songBg = MakeImage("Song" + std::to_string(i), content);
      songBg->gameObject()->AddComponent<LayoutElement>()->set_preferredHeight(140);
      auto* b = songBg->gameObject()->AddComponent<Button>();
      // i is captured by value, so each button records its own index.
      b->onClick().AddListener([this, i] { picked.push_back(i); });
      auto* label = MakeRect("Label", songBg)->gameObject()->AddComponent<Text>();
      label->set_text("Song " + std::to_string(i));
      // With the label out of raycasts, a tap on the text hits the song's image.
      label->set_raycastTarget(false);
      songs.push_back(b);
    }
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->set_content(content);
    scroll->set_horizontal(false);
    Step();
  }

  Button* play = nullptr;
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<Button*> songs;
  int plays = 0;
  std::vector<int> picked;
};

TEST_F(UIDemoScreenTest, TapsAndADragDriveTheScreen) {
  // Laid out for the reference resolution, shown at two thirds.
  EXPECT_TRUE(Near(CenterOf(play), Vector2(360, 640 + 700 * 2.0f / 3.0f), 0.01f));
  EXPECT_NEAR(content->rect().height, 20 * 140 + 19 * 10, 0.01f);
  // Two gaps of 20 leave 860 of the 900 units for three toggles.
  EXPECT_NEAR(toggles[1]->GetComponent<RectTransform>()->rect().width, (900 - 40) / 3.0f, 0.01f);
  EXPECT_TRUE(toggles[0]->isOn());

  Tap(CenterOf(play));
  EXPECT_EQ(plays, 1);

  Tap(CenterOf(toggles[2]));
  EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
  EXPECT_EQ(group->ActiveToggles().size(), 1u);

  // Drag the list up, starting on a song: it scrolls and nothing is picked.
  Vector2 start = CenterOf(songs[2]);
  // 400 pixels are 600 canvas units at this scale; the three seconds after the drag let leftover
  // motion settle.
  Drag(start, start + Vector2(0, 400), 8);
  RunFor(3);
  EXPECT_TRUE(picked.empty());
  float scrolled = content->anchoredPosition().y;
  EXPECT_GT(scrolled, 400);
  // The content is 2990 tall and the view 1000, so it can scroll 1990; the 1 is tolerance.
  EXPECT_LT(scrolled, 2990 - 1000 + 1);

  // Song 0 is now above the view: masked, so nothing of it is under its own centre.
  EXPECT_NE(TopHit(CenterOf(songs[0])), songs[0]->gameObject());

  // Tap whichever song is under the middle of the view.
  RectTransform* view = scroll->viewRect();
  Vector2 middle = CenterOf(view);
  int expected = -1;
  for (int i = 0; i < 20; ++i)
    if (RectTransformUtility::RectangleContainsScreenPoint(songs[static_cast<size_t>(i)]->GetComponent<RectTransform>(), middle))
      expected = i;
  // -1 would mean the middle fell in a gap between rows. More than 400 scrolled plus the 500 down
  // to the middle is past 900, and rows repeat every 150, so song 6 or later is expected.
  ASSERT_GE(expected, 2);
  Tap(middle);
  EXPECT_EQ(picked, std::vector<int>{expected});
  EXPECT_EQ(plays, 1);
}

}  // namespace
}  // namespace uitest
