/*
 * Maps five pointer events to tween settings, one element for each. A handler passes its element
 * to React, which stops there if the selectable is not interactable and otherwise goes on to
 * PlayTweenElement. Start looks up the selectable, so until it has run no event is held back.
 */
#pragma once
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_interfaces.h"
#include "engine/ui/widgets/selectable.h"
#include "ui/tween/h_play_tween.h"
#include "ui/tween/h_tween.h"

// The values start at 1; an element holding any number other than these two plays nothing.
enum class PointerTweenType { eTweenGrounp = 1, eTween = 2 };

// What one pointer event plays: a tween group as it is, or a chosen group.
struct PointerTweenElement {
  PointerTweenType tweenType = PointerTweenType::eTweenGrounp;
  engine::Ref<HPlayTween> playTween;
  // Used for eTween only: with eTweenGrounp a 3 here is never read, and the player runs with the
  // group it already has.
  int tweenGroup = 0;
  engine::Ref<HTween> tween;
  // Handed to Play unchanged, so an element left at its defaults passes false.
  bool forward = false;
  void Fields(engine::FieldVisitor& v) {
    v("tweenType", tweenType);
    v("playTween", playTween);
    v("tweenGroup", tweenGroup);
    v("tween", tween);
    v("forward", forward);
  }
};

// Plays tween groups on pointer events while its selectable (if any) is interactable.
class UIPointerTween : public engine::Behaviour,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
  ENGINE_OBJECT(UIPointerTween, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnPointerClick(engine::PointerEventData&) override { React(onClick); }
  void OnPointerDown(engine::PointerEventData&) override { React(onDown); }
  void OnPointerEnter(engine::PointerEventData&) override { React(onEnter); }
  void OnPointerExit(engine::PointerEventData&) override { React(onExit); }
  void OnPointerUp(engine::PointerEventData&) override { React(onUp); }
  // Does not check the selectable, so a direct call plays even while the control is not
  // interactable. An element without a playTween does nothing.
  void PlayTweenElement(PointerTweenElement& element);

  engine::Ref<engine::Selectable> selectable;
  PointerTweenElement onClick, onDown, onEnter, onExit, onUp;

 private:
  void React(PointerTweenElement& element);
};
