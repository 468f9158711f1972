#pragma once
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_data.h"

namespace engine {

class StandaloneInputModule;

// Routes pointer input to UI objects and keeps the selection. Switching it off locks all UI
// input: the input module stops, releasing what it held.
class EventSystem : public Behaviour {
  ENGINE_OBJECT(EventSystem, Behaviour)

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // The first enabled event system of the world, or null.
  static EventSystem* current();

  int pixelDragThreshold() const { return pixelDragThreshold_; }
  void set_pixelDragThreshold(int v) { pixelDragThreshold_ = v < 0 ? 0 : v; }
  bool sendNavigationEvents() const { return sendNavigationEvents_; }
  void set_sendNavigationEvents(bool v) { sendNavigationEvents_ = v; }

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  GameObject* firstSelectedGameObject() const { return firstSelected_.get(); }
  void set_firstSelectedGameObject(GameObject* go) { firstSelected_ = go; }
  bool alreadySelecting() const { return selecting_; }
  // Deselects the old object and selects the new one (ISelectHandler / IDeselectHandler).
  void SetSelectedGameObject(GameObject* go);
  void SetSelectedGameObject(GameObject* go, BaseEventData& data);

  // Every graphic under the pointer, the one drawn last first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  // True when the pointer (-1 the mouse, else a touch id) is over a UI object.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  StandaloneInputModule* currentInputModule() const;

 private:
  int pixelDragThreshold_ = 10;
  bool sendNavigationEvents_ = true;
  Ref<GameObject> selected_;
  Ref<GameObject> firstSelected_;
  bool selecting_ = false;
};

// The sort of RaycastAll: later drawn canvas first, then deeper graphic, then nearer.
bool RaycastComesFirst(const RaycastResult& a, const RaycastResult& b);

}  // namespace engine
