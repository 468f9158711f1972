/*
 * Checks how two components show a button's state on graphics other than its own. MultiImageButton
 * applies each entry's colours or sprites to that entry's graphic, while the button's own settings
 * supply the fade time and the kind of transition. HSelectable sits beside a Button and writes
 * straight to the colour of its listed graphics. That difference decides where the tests look: the
 * canvas renderer's colour for the first, the graphic's own colour for the second.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/assets/sprite.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/widgets/button.h"
#include "ui/controls/h_selectable.h"
#include "ui/controls/multi_image_button.h"

namespace uicontrols_test {
namespace {

class StateVisualsTest : public ControlsTest {
 protected:
  engine::Image* Graphic(const char* name) { return engine::GameObject::New(name)->AddComponent<engine::Image>(); }
  static void ExpectColor(const engine::Color& actual, const engine::Color& expected) {
    // Compared with a tolerance because faded colours come out of float interpolation.
    EXPECT_NEAR(actual.r, expected.r, 1e-4);
    EXPECT_NEAR(actual.g, expected.g, 1e-4);
    EXPECT_NEAR(actual.b, expected.b, 1e-4);
    EXPECT_NEAR(actual.a, expected.a, 1e-4);
  }
};

TEST_F(StateVisualsTest, MultiImageButtonFadesEachGraphicToItsOwnPressedColour) {
  engine::GameObject* go = engine::GameObject::New("multi");
  auto* own = go->AddComponent<engine::Image>();
  // The button is set up while inactive, so it first wakes with its entries and settings in place.
  go->SetActive(false);
  auto* button = go->AddComponent<MultiImageButton>();
  button->set_targetGraphic(own);
  engine::ColorBlock block = button->colors();
  // One frame long, so the two frames after the press are enough to complete the fade.
  block.fadeDuration = 0.125f;
  button->set_colors(block);
  // Different colours, one of them half transparent, would expose entries that share a colour or
  // lose their alpha.
  const engine::Color pressed[] = {{1, 0, 0, 1}, {0, 0, 1, 0.5f}};
  std::vector<engine::Image*> listed;
  for (const engine::Color& c : pressed) {
    SingleGrahicTransititon entry;
    listed.push_back(Graphic("listed"));
    entry.TargetGrahhics = listed.back();
    entry.colors.pressedColor = c;
    button->multiTransition.push_back(entry);
  }
  go->SetActive(true);
  // Taken after activation, so the later comparison covers the press alone.
  const engine::Color ownBefore = own->canvasRenderer()->GetColor();
  button->OnPointerDown(tap);
  Frames(2);
  for (std::size_t i = 0; i < listed.size(); ++i) ExpectColor(listed[i]->canvasRenderer()->GetColor(), pressed[i]);
  ExpectColor(own->canvasRenderer()->GetColor(), ownBefore);  // not listed, not changed
}

TEST_F(StateVisualsTest, MultiImageButtonSwapsSpritesWithItsOwnTransition) {
  engine::GameObject* go = engine::GameObject::New("multi");
  go->SetActive(false);
  auto* button = go->AddComponent<MultiImageButton>();
  // The kind of transition is set on the button and applies to the whole list.
  button->set_transition(engine::Transition::SpriteSwap);
  SingleGrahicTransititon entry;
  engine::Image* image = Graphic("listed");
  entry.TargetGrahhics = image;
  entry.transition = engine::Transition::None;  // the entry's own kind is not used
  auto* pressedSprite = world->CreateObject<engine::Sprite>();
  entry.spriteState.pressedSprite = pressedSprite;
  button->multiTransition.push_back(entry);
  go->SetActive(true);
  button->OnPointerDown(tap);
  EXPECT_EQ(image->overrideSprite(), pressedSprite);
  // Releasing leaves the pointer still over the button; leaving it as well returns to the normal
  // state, where the override is cleared.
  button->OnPointerUp(tap);
  button->OnPointerExit(tap);
  EXPECT_EQ(image->overrideSprite(), nullptr);
}

TEST_F(StateVisualsTest, HSelectableTintsPerStateAndShowsDisabledWhenNotInteractable) {
  engine::GameObject* go = engine::GameObject::New("sel");
  auto* button = go->AddComponent<engine::Button>();
  engine::Image* target = Graphic("extra");
  // Must be set before the object is activated, because the colour found at start is what the
  // graphic returns to when nothing is selected.
  target->set_color(engine::Color(0.2f, 0.3f, 0.4f, 1));
  go->SetActive(false);
  auto* extra = go->AddComponent<HSelectable>();
  GraphicItem item;
  item.targetGraphic = target;
  item.pressedColor = engine::Color(1, 0, 0, 1);
  extra->graphics.push_back(item);
  go->SetActive(true);

  extra->OnPointerDown(tap);
  ExpectColor(target->color(), engine::Color(1, 0, 0, 1));
  extra->OnPointerExit(tap);  // nothing selected: back to the look it had at start
  ExpectColor(target->color(), engine::Color(0.2f, 0.3f, 0.4f, 1));
  button->set_interactable(false);
  // Entering would normally give the hover look, but a button that is not interactable takes
  // priority and shows the disabled colour.
  extra->OnPointerEnter(tap);
  ExpectColor(target->color(), extra->graphics[0].disabledColor);
}

}  // namespace
}  // namespace uicontrols_test
