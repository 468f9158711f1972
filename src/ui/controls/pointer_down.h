/*
 * Raises onPointDown at each pointer-down, so listeners can react without being pointer handlers
 * themselves.
 */
#pragma once
#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_interfaces.h"

// Forwards pointer-down with its event data.
class PointerDown : public engine::Behaviour, public engine::IPointerDownHandler {
  ENGINE_OBJECT(PointerDown, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override {
    Super::Fields(v);
    v("onPointDown", onPointDown);
  }
  // Listeners get the address of the caller's event data, not a copy.
  void OnPointerDown(engine::PointerEventData& e) override { onPointDown.Invoke(&e); }

  engine::EventList<engine::PointerEventData*> onPointDown;
};
