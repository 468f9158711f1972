/*
 * Drives an animator from pointer events. Enter and click go straight to React, while press, exit
 * and release also share downObject, which marks the press in progress. React checks the
 * selectable and then cross-fades to the given state. Start has to run first, since it looks up
 * the selectable and, when none is assigned, the animator.
 */
#pragma once
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_interfaces.h"
#include "engine/ui/widgets/selectable.h"

// Cross-fades an animator to a state per pointer event; a press that leaves the button plays
// no exit, and a release elsewhere plays no up.
class UIPointerAnimator : public engine::Behaviour,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerClickHandler {
  ENGINE_OBJECT(UIPointerAnimator, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnPointerEnter(engine::PointerEventData&) override { React(PointerEnterAnim); }
  void OnPointerClick(engine::PointerEventData&) override { React(PointerClickAnim); }
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  // Filled by Start and not visited by Fields; empty means that every event may animate.
  engine::Ref<engine::Selectable> selectable;
  engine::Ref<engine::Animator> targetAnimator;
  bool PlayAudio = true;
  std::string PointerEnterAnim = "Enter";
  std::string PointerExitAnim = "Exit";
  std::string PointerDownAnim = "Down";
  std::string PointerUpAnim = "Up";
  std::string PointerClickAnim = "Cick";
  // The object under the pointer at the last press, empty again after the release.
  engine::Ref<engine::GameObject> downObject;

 private:
  void React(const std::string& state);
};
