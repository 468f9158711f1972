/*
 * Looks up the selectable and lets it decide, at the moment of each event, whether the matching
 * list is invoked.
 */
#include "ui/controls/ui_pointer_event.h"

#include "engine/scene/game_object.h"

ENGINE_REGISTER(UIPointerEvent);

void UIPointerEvent::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("onPointerEnter", onPointerEnter);
  v("onPointerExit", onPointerExit);
  v("onPointerDown", onPointerDown);
  v("onPointerUp", onPointerUp);
  v("onPointerClick", onPointerClick);
}

// Repeated on each enabling, so a selectable added or removed while this was disabled is noticed.
void UIPointerEvent::OnEnable() { selectable = gameObject()->GetComponent<engine::Selectable>(); }

void UIPointerEvent::Raise(engine::EventList<>& list) {
  // Enclosing groups that block interaction count too.
  engine::Selectable* s = selectable.get();
  if (!s || s->IsInteractable()) list.Invoke();
}
