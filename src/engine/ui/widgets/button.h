#pragma once
#include "engine/core/event_list.h"
#include "engine/ui/widgets/selectable.h"

namespace engine {

// Raises onClick when clicked while interactable. Subclasses may override OnPointerClick and
// call Button::OnPointerClick.
class Button : public Selectable, public IPointerClickHandler {
  ENGINE_OBJECT(Button, Selectable)

  void Fields(FieldVisitor& v) override;
  static void RegisterMethods(MethodTable& t);

  EventList<>& onClick() { return onClick_; }
  void OnPointerClick(PointerEventData& e) override;
  // Clicks from code, as a tap would (nothing when not interactable).
  void Press();

 private:
  EventList<> onClick_;
};

}  // namespace engine
