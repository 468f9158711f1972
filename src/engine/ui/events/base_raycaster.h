#pragma once
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/ui/canvas_camera.h"
#include "engine/ui/events/event_data.h"

namespace engine {

// Finds what lies under a pointer for the event system. Enabled raycasters are asked in turn
// and their results sorted together.
class BaseRaycaster : public Behaviour {
  ENGINE_OBJECT(BaseRaycaster, Behaviour)

  void OnEnable() override;
  void OnDisable() override;
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
  virtual const ICanvasCamera* eventCamera() const = 0;
};

}  // namespace engine
