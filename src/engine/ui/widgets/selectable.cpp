/*
 * Reduces pointer, selection and canvas group events to one visual state. The event handlers store
 * a flag and call EvaluateAndTransitionToSelectionState, which asks currentSelectionState for the
 * winning state and hands it to DoStateTransition. That method tints the target graphic, swaps its
 * sprite or stores a trigger name. Enabling shows the state without a fade, and disabling clears
 * the flags and the look. Selection requests go to the event system, while hasSelection_ follows
 * its select and deselect events.
 */
#include "engine/ui/widgets/selectable.h"

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/image.h"

namespace engine {

ENGINE_REGISTER(Selectable);

void Selectable::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("interactable", interactable_);
  v("transition", transition_);
  v("colors", colors_);
  v("spriteState", spriteState_);
  v("animationTriggers", animationTriggers_);
  v("targetGraphic", targetGraphic_);
  v("navigation", navigation_);
}

void Selectable::Awake() {
  // A graphic that was already assigned wins; the search only fills an empty reference.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // Read afresh on enable, because OnCanvasGroupChanged acts only on a difference from this stored
  // flag.
  groupsAllowInteraction_ = EffectiveCanvasGroupState(transform()).interactable;
  EventSystem* es = EventSystem::current();
  // InstantClearState dropped the flag on disable, so it is recovered from the event system in
  // case this object is still the selected one.
  hasSelection_ = es && es->currentSelectedGameObject() == gameObject();
  DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() { InstantClearState(); }

void Selectable::OnCanvasGroupChanged() {
  bool allow = EffectiveCanvasGroupState(transform()).interactable;
  // A group change that leaves the combined answer alone must not start another transition.
  if (allow == groupsAllowInteraction_) return;
  groupsAllowInteraction_ = allow;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::set_interactable(bool v) {
  if (v == interactable_) return;
  interactable_ = v;
  // interactable_ is already false here, so a state evaluated while the selection is being given
  // up comes out as Disabled.
  if (!v)
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  EvaluateAndTransitionToSelectionState();
}

void Selectable::set_transition(Transition t) {
  transition_ = t;
  EvaluateAndTransitionToSelectionState();
}
void Selectable::set_colors(const ColorBlock& c) {
  colors_ = c;
  EvaluateAndTransitionToSelectionState();
}
void Selectable::set_spriteState(const SpriteState& s) {
  spriteState_ = s;
  EvaluateAndTransitionToSelectionState();
}
void Selectable::set_targetGraphic(Graphic* g) {
  targetGraphic_ = g;
  EvaluateAndTransitionToSelectionState();
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.get()); }

bool Selectable::IsInteractable() const { return groupsAllowInteraction_ && interactable_; }

// The order of the tests is the priority. A widget that is held, selected and hovered shows
// Pressed; after release it shows Selected, and Highlighted appears only once the selection has
// gone too.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  // A selection change already in progress is left to finish; this request is dropped, not queued.
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(gameObject());
}

void Selectable::EvaluateAndTransitionToSelectionState() {
  if (!IsActive()) return;
  DoStateTransition(currentSelectionState(), false);
}

void Selectable::InstantClearState() {
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  switch (transition_) {
    case Transition::ColorTint:
      // White with duration 0 removes the tint at once, since no later fade is expected from a
      // disabled widget.
      if (Graphic* g = targetGraphic_.get()) g->CrossFadeColor(Color::white(), 0, true, true);
      break;
    case Transition::SpriteSwap:
      if (Image* img = image()) img->set_overrideSprite(nullptr);
      break;
    case Transition::Animation:
      lastTrigger_ = animationTriggers_.normalTrigger;
      break;
    case Transition::None:
      break;
  }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  // Tests the object and not this component's enabled flag; EvaluateAndTransitionToSelectionState
  // makes the stricter test before it calls.
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  Color tint;
  // Stays null for Normal, so a sprite swap then removes the override instead of setting a sprite.
  Sprite* sprite = nullptr;
  std::string trigger;
  switch (state) {
    case SelectionState::Normal:
      tint = colors_.normalColor;
      trigger = animationTriggers_.normalTrigger;
      break;
    case SelectionState::Highlighted:
      tint = colors_.highlightedColor;
      sprite = spriteState_.highlightedSprite.get();
      trigger = animationTriggers_.highlightedTrigger;
      break;
    case SelectionState::Pressed:
      tint = colors_.pressedColor;
      sprite = spriteState_.pressedSprite.get();
      trigger = animationTriggers_.pressedTrigger;
      break;
    case SelectionState::Selected:
      tint = colors_.selectedColor;
      sprite = spriteState_.selectedSprite.get();
      trigger = animationTriggers_.selectedTrigger;
      break;
    case SelectionState::Disabled:
      tint = colors_.disabledColor;
      sprite = spriteState_.disabledSprite.get();
      trigger = animationTriggers_.disabledTrigger;
      break;
  }
  switch (transition_) {
    case Transition::ColorTint:
      // The multiplier scales the chosen tint before the fade, and an instant transition replaces
      // fadeDuration with 0.
      if (Graphic* g = targetGraphic_.get())
        g->CrossFadeColor(tint * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
      break;
    case Transition::SpriteSwap:
      if (Image* img = image()) img->set_overrideSprite(sprite);
      break;
    case Transition::Animation:
      lastTrigger_ = trigger;
      break;
    case Transition::None:
      break;
  }
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  if (IsInteractable() && navigation_.mode != NavigationMode::None)
    if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting())
      es->SetSelectedGameObject(gameObject(), e);
  // Recorded even when the widget is not interactable. Disabled hides the flag in
  // currentSelectionState, and Pressed shows if interaction is allowed again while the button is
  // held.
  pointerDown_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  // Releasing another button must not end a press held with the left one.
  if (e.button != PointerButton::Left) return;
  pointerDown_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransitionToSelectionState();
}

}  // namespace engine
