/*
 * Exercises toggles, sliders, scrollbars, buttons and input fields through scripted pointer input
 * on one canvas. Each test builds its widget from plain rects and images, taps, drags or types,
 * and then compares the widget's value, its visuals and the callbacks it fired. Pixel positions
 * follow from the 1080 by 1920 screen: a rect at the canvas's centre has its middle at (540, 960),
 * so a 400 wide one spans x 340 to 740.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/scrollbar.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/toggle.h"
#include "engine/ui/widgets/toggle_group.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

// Adds the event system and canvas that the widgets need to receive pointer events. The canvas
// belongs to the world; the pointer here is only borrowed.
class UIWidgetsTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    MakeEventSystem();
    canvas = MakeCanvas();
  }
  Toggle* MakeToggle(const std::string& name, Vector2 pos, ToggleGroup* group) {
    Image* bg = MakeImage(name, canvas, pos, {100, 100});
    Image* check = MakeImage(name + "Check", bg, {0, 0}, {50, 50});
    // The check mark covers the middle of the background, just where CenterOf aims. Taking it out
    // of raycasts lets the tap land on the object that holds the Toggle.
    check->set_raycastTarget(false);
    auto* t = bg->gameObject()->AddComponent<Toggle>();
    t->set_graphic(check);
    t->set_group(group);
    return t;
  }
  Canvas* canvas = nullptr;
};

// Follows one group through its automatic first choice, a switch by tap, a tap on the active
// toggle and finally permission to have none on.
TEST_F(UIWidgetsTest, ToggleGroupKeepsExactlyOneOn) {
  auto* group = GameObject::New("Group")->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::vector<bool>> changes(3);
  for (int i = 0; i < 3; ++i) {
    // Centres at x -200, 0 and 200 keep the 100 wide toggles apart, so a tap can hit just one.
    Toggle* t = MakeToggle("T" + std::to_string(i), Vector2(-200.0f + 200.0f * static_cast<float>(i), 0), group);
    t->onValueChanged().AddListener([&changes, i](bool v) { changes[static_cast<size_t>(i)].push_back(v); });
    toggles.push_back(t);
  }
  // No toggle was switched on by hand; the group makes its choice during this frame.
  Step();
  ASSERT_EQ(group->ActiveToggles().size(), 1u) << "one is switched on when none was";
  EXPECT_TRUE(toggles[0]->isOn());

  Tap(CenterOf(toggles[2]));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_EQ(changes[2], std::vector<bool>{true});
  // Only the switch off is recorded, so the group's automatic choice of this toggle fired no
  // callback.
  EXPECT_EQ(changes[0], std::vector<bool>{false});

  Tap(CenterOf(toggles[2]));
  EXPECT_TRUE(toggles[2]->isOn()) << "the last one on stays on";
  EXPECT_EQ(changes[2], std::vector<bool>{true}) << "no callback without a change";
  EXPECT_EQ(group->ActiveToggles().size(), 1u);

  // The check mark fades with the value.
  Step(10);
  EXPECT_NEAR(toggles[0]->graphic()->canvasRenderer()->GetAlpha(), 0.0f, 1e-4f);
  EXPECT_NEAR(toggles[2]->graphic()->canvasRenderer()->GetAlpha(), 1.0f, 1e-4f);

  // From here a tap may turn off the last active toggle, which the group refused above.
  group->set_allowSwitchOff(true);
  Tap(CenterOf(toggles[2]));
  EXPECT_FALSE(group->AnyTogglesOn());
  // The value changes but the listener stays silent, which the empty record for toggle 1 confirms.
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(changes[1].empty());
  group->SetAllTogglesOff();
  EXPECT_FALSE(toggles[1]->isOn());
}

TEST_F(UIWidgetsTest, SliderFollowsADragAndJumpsOnPress) {
  RectTransform* area = MakeRect("Slider", canvas, {0, 0}, {400, 40});
  area->gameObject()->AddComponent<Image>();
  RectTransform* fillArea = MakeRect("FillArea", area);
  // Anchors at both corners with no size delta stretch the fill area over the whole slider. The
  // slider then shows its value by moving the fill's anchors inside it.
  fillArea->set_anchorMin(Vector2::zero());
  fillArea->set_anchorMax(Vector2::one());
  fillArea->set_sizeDelta(Vector2::zero());
  RectTransform* fill = MakeRect("Fill", fillArea);
  fill->set_sizeDelta(Vector2::zero());
  auto* slider = area->gameObject()->AddComponent<Slider>();
  slider->set_minValue(0);
  slider->set_maxValue(10);
  slider->set_fillRect(fill);
  std::vector<float> values;
  slider->onValueChanged().AddListener([&values](float v) { values.push_back(v); });

  // Area spans x 340..740.
  Drag(Vector2(440, 960), Vector2(640, 960), 4);
  EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
  EXPECT_NEAR(slider->normalizedValue(), 0.75f, 1e-4f);
  EXPECT_NEAR(fill->anchorMax().x, 0.75f, 1e-4f);
  EXPECT_NEAR(values.front(), 2.5f, 1e-3f) << "the press jumps to the pointer";
  // The drag ends 160 px beyond the right edge at 740, so the value must stop at the maximum.
  Drag(Vector2(640, 960), Vector2(900, 960), 2);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f) << "clamped at the end";

  slider->set_wholeNumbers(true);
  // Whole numbers round 3.4 to 3, a normalized value of 0.3. Reversed, the fill grows from the
  // right edge, so its lower anchor moves to 1 - 0.3 = 0.7.
  slider->set_value(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3.0f);
  slider->set_direction(SlideDirection::RightToLeft);
  EXPECT_NEAR(fill->anchorMin().x, 0.7f, 1e-4f);
}

TEST_F(UIWidgetsTest, ScrollbarDragsItsHandleAndSteps) {
  RectTransform* track = MakeRect("Track", canvas, {0, 0}, {400, 40});
  track->gameObject()->AddComponent<Image>();
  RectTransform* handle = MakeRect("Handle", track);
  handle->set_sizeDelta(Vector2::zero());
  handle->gameObject()->AddComponent<Image>();
  auto* bar = track->gameObject()->AddComponent<Scrollbar>();
  bar->set_handleRect(handle);
  // The handle takes a quarter of the 400 px track, 100 px, which leaves 300 px of travel.
  bar->set_size(0.25f);
  EXPECT_NEAR(handle->anchorMax().x, 0.25f, 1e-4f);
  // Handle spans 340..440; drag it by 150 px of the 300 px it can travel.
  Drag(Vector2(390, 960), Vector2(540, 960), 3);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
  // Three steps allow the values 0, 0.5 and 1, and 0.7 snaps to the nearest, 0.5.
  bar->set_numberOfSteps(3);
  bar->set_value(0.7f);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  // At value 0.5 the handle spans 490 to 590, so 735 lies on the track to its right and one step
  // leads to 1.
  Tap(Vector2(735, 960));
  EXPECT_FLOAT_EQ(bar->value(), 1.0f) << "a press beside the handle steps towards it";
}

TEST_F(UIWidgetsTest, SelectableTintsThroughItsStates) {
  Image* img = MakeImage("Button", canvas, {0, 0}, {200, 100});
  auto* button = img->gameObject()->AddComponent<Button>();
  ColorBlock colors;
  colors.normalColor = Color(1, 1, 1, 1);
  colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
  colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  colors.selectedColor = Color(0.8f, 0.8f, 0.8f, 1);
  colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
  // The multiplier scales alpha as well as the colour: the pressed 0.5 grey with alpha 1 becomes
  // (1, 1, 1, 2).
  colors.colorMultiplier = 2;
  // Without a fade each tint arrives at once, so the checks need no extra frames.
  colors.fadeDuration = 0;
  button->set_colors(colors);
  CanvasRenderer* cr = img->canvasRenderer();
  EXPECT_EQ(cr->GetColor(), Color(2, 2, 2, 2)) << "tints are not clamped";
  // Tap would release too soon; the pressed tint can be read only while the pointer is still down.
  pointers->Press(0, CenterOf(img));
  Step();
  EXPECT_EQ(cr->GetColor(), Color(1, 1, 1, 2));
  pointers->Release(0);
  Step();
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Selected);
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), img->gameObject());

  // A group on the canvas governs the button below it. The disabled tint shows without a step: 0.2
  // * 2 = 0.4, with alpha 0.5 * 2 = 1.
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->set_interactable(false);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
  EXPECT_EQ(cr->GetColor(), Color(0.4f, 0.4f, 0.4f, 1));
  int clicks = 0;
  button->onClick().AddListener([&clicks] { ++clicks; });
  // The same tap is made while disabled and again once enabled, so the single click can come only
  // from the second.
  Tap(CenterOf(img));
  EXPECT_EQ(clicks, 0);
  group->set_interactable(true);
  Tap(CenterOf(img));
  EXPECT_EQ(clicks, 1);
}

// Counts the click before passing it on. The base call is what fires onClick, so leaving it out
// would keep the listener's count at 0.
class CountingButton : public Button {
  ENGINE_OBJECT(CountingButton, Button)
  int seen = 0;
  void OnPointerClick(PointerEventData& e) override {
    ++seen;
    Button::OnPointerClick(e);
  }
};

TEST_F(UIWidgetsTest, ButtonSubclassOverridesClickAndCallsTheBase) {
  Image* img = MakeImage("Button", canvas, {0, 0}, {200, 100});
  auto* button = img->gameObject()->AddComponent<CountingButton>();
  int clicks = 0;
  button->onClick().AddListener([&clicks] { ++clicks; });
  Tap(CenterOf(img));
  EXPECT_EQ(button->seen, 1);
  EXPECT_EQ(clicks, 1);
}

// Covers focus, character filtering, the length limit, the end of an edit and the placeholder.
TEST_F(UIWidgetsTest, InputFieldValidatesTypedText) {
  Image* bg = MakeImage("Field", canvas, {0, 0}, {300, 60});
  auto* label = MakeRect("Text", bg)->gameObject()->AddComponent<Text>();
  auto* hint = MakeRect("Placeholder", bg)->gameObject()->AddComponent<Text>();
  hint->set_text("Enter a number");
  auto* field = bg->gameObject()->AddComponent<InputField>();
  field->set_textComponent(label);
  field->set_placeholder(hint);
  field->set_contentType(ContentType::IntegerNumber);
  field->set_characterLimit(4);
  std::vector<std::string> changed, ended;
  field->onValueChanged().AddListener([&changed](std::string s) { changed.push_back(s); });
  field->onEndEdit().AddListener([&ended](std::string s) { ended.push_back(s); });

  // Typing before the field has focus must be dropped, not kept for later; otherwise this 12 would
  // show up in the text checked below.
  pointers->Type("12");
  Step();
  EXPECT_TRUE(field->text().empty()) << "not focused yet";
  Tap(CenterOf(bg));
  EXPECT_TRUE(field->isFocused());
  // The letter and the dot are rejected and do not count towards the limit. The minus sign and 1,
  // 2, 3 fill the four places, so 456 is dropped.
  pointers->Type("-1a2.3456");
  Step();
  EXPECT_EQ(field->text(), "-123");
  EXPECT_EQ(label->text(), "-123");
  EXPECT_FALSE(hint->enabled());
  // Two backspaces remove 3 and 2, then the newline ends the edit and takes the focus away.
  pointers->Type("\b\b\n");
  Step();
  EXPECT_EQ(field->text(), "-1");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"-1"});
  EXPECT_EQ(changed.back(), "-1");

  // A new content type filters the existing text again: the minus sign is not alphanumeric, so -1
  // becomes 1.
  field->set_contentType(ContentType::Alphanumeric);
  EXPECT_EQ(field->text(), "1");
  field->set_text("");
  EXPECT_TRUE(hint->enabled());
  field->set_readOnly(true);
  field->ActivateInputField();
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace uitest
