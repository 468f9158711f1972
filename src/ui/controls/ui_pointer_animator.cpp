/*
 * Turns pointer events into animator cross-fades. A press records the object under the pointer,
 * and exit and release consult that record to decide whether they play anything.
 */
#include "ui/controls/ui_pointer_animator.h"

#include "engine/scene/game_object.h"

ENGINE_REGISTER(UIPointerAnimator);

void UIPointerAnimator::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("targetAnimator", targetAnimator);
  v("PlayAudio", PlayAudio);
  v("PointerEnterAnim", PointerEnterAnim);
  v("PointerExitAnim", PointerExitAnim);
  v("PointerDownAnim", PointerDownAnim);
  v("PointerUpAnim", PointerUpAnim);
  v("PointerClickAnim", PointerClickAnim);
}

void UIPointerAnimator::Start() {
  // An animator assigned beforehand is kept; the one on this object is only the fallback.
  if (!targetAnimator.get()) targetAnimator = gameObject()->GetComponent<engine::Animator>();
  selectable = gameObject()->GetComponent<engine::Selectable>();
}

void UIPointerAnimator::React(const std::string& state) {
  engine::Selectable* s = selectable.get();
  // Without a selectable nothing holds the animation back.
  if (s && !s->interactable()) return;
  if (engine::Animator* animator = targetAnimator.get()) animator->CrossFade(state, 0.1f, -1, 0);
}

void UIPointerAnimator::OnPointerDown(engine::PointerEventData& e) {
  downObject = e.pointerCurrentRaycast.gameObject;
  React(PointerDownAnim);
}

void UIPointerAnimator::OnPointerExit(engine::PointerEventData&) {
  // A recorded press suppresses the exit state until the release clears it.
  if (!downObject.get()) React(PointerExitAnim);
}

void UIPointerAnimator::OnPointerUp(engine::PointerEventData& e) {
  // The comparison has to come before the record is cleared: pressed on A and released on B plays
  // nothing, released on A plays the up state.
  if (e.pointerCurrentRaycast.gameObject.get() == downObject.get()) React(PointerUpAnim);
  // Cleared even when nothing was played, so that later exits animate again.
  downObject = {};
}
