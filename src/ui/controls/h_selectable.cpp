/*
 * Turns pointer and selection events into a state and shows it on the listed graphics as a tint,
 * an override sprite or an animator state. Awake finds the selectable and calls Init on the items,
 * which must come before SetState: Init records the normal look and looks up the image or
 * animator. HSelectable::SetState then passes the state to the items one by one.
 */
#include "ui/controls/h_selectable.h"

#include "engine/scene/game_object.h"
#include "engine/ui/events/event_system.h"

ENGINE_REGISTER(HSelectable);

void GraphicItem::Fields(engine::FieldVisitor& v) {
  v("targetGraphic", targetGraphic);
  v("transition", transition);
  v("normalTrigger", normalTrigger);
  v("highlightedTrigger", highlightedTrigger);
  v("pressedTrigger", pressedTrigger);
  v("disabledTrigger", disabledTrigger);
  v("highlightedSprite", highlightedSprite);
  v("pressedSprite", pressedSprite);
  v("disabledSprite", disabledSprite);
  v("normalColor", normalColor);
  v("highlightedColor", highlightedColor);
  v("pressedColor", pressedColor);
  v("disabledColor", disabledColor);
}

void GraphicItem::Init(engine::Selectable* owner) {
  engine::Graphic* target = targetGraphic.get();
  if (!target) return;
  selectable = owner;
  switch (transition) {
    case Transition::Animation:
      animator = target->gameObject()->GetComponent<engine::Animator>();
      break;
    case Transition::SpriteSwap:
      if (auto* img = dynamic_cast<engine::Image*>(target)) {
        image = img;
        // An override already in place is what shows on screen, so it counts as the normal sprite;
        // SetState later puts it back as an override too.
        normalSprite = img->overrideSprite() ? img->overrideSprite() : img->sprite();
      }
      break;
    case Transition::ColorTint:
      // Replaces whatever normalColor was loaded with.
      normalColor = target->color();
      break;
    case Transition::None:
      break;
  }
}

void GraphicItem::SetState(SelectionState state) {
  engine::Graphic* target = targetGraphic.get();
  if (!target) return;
  // An owner that is not interactable turns any requested state into Disabled, so hovering keeps
  // the disabled look. Without an owner the state is taken as given.
  if (engine::Selectable* s = selectable.get(); s && !s->interactable()) state = SelectionState::Disabled;
  // Returns a copy of the value that fits the state, for colours, sprites and names alike.
  auto pick = [state](const auto& normal, const auto& highlighted, const auto& pressed, const auto& disabled) {
    switch (state) {
      case SelectionState::Highlighted: return highlighted;
      case SelectionState::Pressed: return pressed;
      case SelectionState::Disabled: return disabled;
      case SelectionState::Normal: break;
    }
    return normal;
  };
  switch (transition) {
    case Transition::ColorTint:
      target->set_color(pick(normalColor, highlightedColor, pressedColor, disabledColor));
      break;
    case Transition::SpriteSwap:
      // image is empty if the target was not an Image at Init; the swap is then skipped.
      if (engine::Image* img = image.get())
        img->set_overrideSprite(pick(normalSprite, highlightedSprite, pressedSprite, disabledSprite).get());
      break;
    case Transition::Animation:
      if (engine::Animator* a = animator.get())
        a->Play(pick(normalTrigger, highlightedTrigger, pressedTrigger, disabledTrigger), -1);
      break;
    case Transition::None:
      break;
  }
}

void HSelectable::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("selectable", selectable);
  v("graphics", graphics);
}

void HSelectable::Awake() {
  if (!selectable.get()) selectable = gameObject()->GetComponent<engine::Selectable>();
  for (GraphicItem& item : graphics) item.Init(selectable.get());
}

void HSelectable::OnPointerExit(engine::PointerEventData&) {
  engine::EventSystem* system = engine::EventSystem::current();
  // A control that is still selected keeps its highlight when the pointer leaves; without an event
  // system it counts as not selected.
  const bool selected = system && system->currentSelectedGameObject() == gameObject();
  SetState(selected ? GraphicItem::SelectionState::Highlighted : GraphicItem::SelectionState::Normal);
}

void HSelectable::SetState(GraphicItem::SelectionState state) {
  for (GraphicItem& item : graphics) item.SetState(state);
}
