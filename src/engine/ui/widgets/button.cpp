/*
 * Turns a left click, or a call to Press from code, into an onClick event, provided the button is
 * active and interactable at that moment.
 */
#include "engine/ui/widgets/button.h"

#include "engine/core/fields.h"

namespace engine {

ENGINE_REGISTER(Button);

void Button::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("onClick", onClick_);
}

void Button::RegisterMethods(MethodTable& t) { t.Add("Press", &Button::Press); }

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick_.Invoke();
}

}  // namespace engine
