/*
 * Registers the component and passes a pointer press on to what lies below.
 */
#include "ui/controls/touch_penetrate.h"

#include "engine/core/log.h"

ENGINE_REGISTER(TouchPenetrate);

void TouchPenetrate::OnPointerDown(engine::PointerEventData& e) {
  engine::Log::Error("Down", this);
  PassEvent<engine::IPointerDownHandler>(e, &engine::IPointerDownHandler::OnPointerDown);
}
