/*
 * Plays the tween set up for a pointer event. React checks the selectable, and PlayTweenElement
 * then starts the player named by the element.
 */
#include "ui/controls/ui_pointer_tween.h"

#include "engine/scene/game_object.h"

ENGINE_REGISTER(UIPointerTween);

void UIPointerTween::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("onClick", onClick);
  v("onDown", onDown);
  v("onEnter", onEnter);
  v("onExit", onExit);
  v("onUp", onUp);
}

void UIPointerTween::Start() { selectable = gameObject()->GetComponent<engine::Selectable>(); }

void UIPointerTween::React(PointerTweenElement& element) {
  engine::Selectable* s = selectable.get();
  if (!s || s->interactable()) PlayTweenElement(element);
}

void UIPointerTween::PlayTweenElement(PointerTweenElement& element) {
  HPlayTween* play = element.playTween.get();
  switch (element.tweenType) {
    case PointerTweenType::eTweenGrounp:
      if (play) play->Play(element.forward);
      break;
    case PointerTweenType::eTween:
      // The tween is only tested for being set; the playing itself goes through playTween.
      if (element.tween.get() && play) {
        // Written before Play so that the call runs with this group. Nothing here puts the
        // player's earlier number back.
        play->tweenGroup = element.tweenGroup;
        play->Play(element.forward);
      }
      break;
  }
}
