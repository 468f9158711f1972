/*
 * Resolves event data lookups on demand: the selection comes from the event system, each camera
 * from the raycaster stored with the matching hit, and a missing link in either chain gives null.
 */
#include "engine/ui/events/event_data.h"

#include "engine/ui/events/base_raycaster.h"
#include "engine/ui/events/event_system.h"

namespace engine {

GameObject* BaseEventData::selectedObject() const {
  return eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
}

const ICanvasCamera* PointerEventData::enterEventCamera() const {
  BaseRaycaster* m = pointerCurrentRaycast.module.get();
  return m ? m->eventCamera() : nullptr;
}

const ICanvasCamera* PointerEventData::pressEventCamera() const {
  BaseRaycaster* m = pointerPressRaycast.module.get();
  return m ? m->eventCamera() : nullptr;
}

}  // namespace engine
