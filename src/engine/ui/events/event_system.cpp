/*
 * Keeps the selected object and merges the hits of the registered raycasters into one ordered
 * list. Enabling puts the event system in the UI registry, where current() finds it, and disabling
 * shuts down the input module on the same object before leaving. The module calls RaycastAll to
 * find what lies under a pointer and SetSelectedGameObject to drop the selection, which tells the
 * old object before the new one.
 */
#include "engine/ui/events/event_system.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/ui/events/base_raycaster.h"
#include "engine/ui/events/execute_events.h"
#include "engine/ui/events/standalone_input_module.h"
#include "engine/ui/events/ui_input_system.h"
#include "engine/ui/ui_registry.h"

namespace engine {

ENGINE_REGISTER(EventSystem);

void EventSystem::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("pixelDragThreshold", pixelDragThreshold_);
  v("sendNavigationEvents", sendNavigationEvents_);
  v("firstSelectedGameObject", firstSelected_);
}

void EventSystem::OnEnable() {
  UIRegistry::Get().eventSystems.Add(this);
  // The pointer input reaches an event system only through the world's UI input system, which
  // is made on first use: an event system in the scene is that use.
  UIInputSystem::Get();
  // Applies only with nothing selected, so a selection made while disabled survives enabling.
  if (!selected_ && firstSelected_) SetSelectedGameObject(firstSelected_.get());
}

void EventSystem::OnDisable() {
  if (StandaloneInputModule* m = currentInputModule()) m->DeactivateModule();
  UIRegistry::Get().eventSystems.Remove(this);
}

EventSystem* EventSystem::current() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  UIRegistry* r = w->FindSystem<UIRegistry>();
  if (!r) return nullptr;
  EventSystem* found = nullptr;
  r->eventSystems.ForEach([&found](EventSystem* es) {
    if (es->isActiveAndEnabled()) found = es;
    return found == nullptr;
  });
  return found;
}

StandaloneInputModule* EventSystem::currentInputModule() const {
  return GetComponent<StandaloneInputModule>();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  BaseEventData data(this);
  SetSelectedGameObject(go, data);
}

void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData& data) {
  // Set while OnDeselect and OnSelect run: a handler that tries to change the selection is
  // refused, so the two events cannot nest.
  if (selecting_) {
    Log::Error("Attempting to select '" + (go ? go->name() : std::string("null")) +
                   "' while already selecting an object",
               this);
    return;
  }
  if (go == selected_.get()) return;
  selecting_ = true;
  GameObject* old = selected_.get();
  if (old) ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
  // Switched between the two events: OnDeselect still sees the old object as selected, OnSelect
  // the new one.
  selected_ = go;
  if (go) ExecuteEvents::Execute<ISelectHandler>(go, data, &ISelectHandler::OnSelect);
  selecting_ = false;
}

// Render order 2 at depth 0 beats render order 1 at depth 9; sortingOrder takes no part.
bool RaycastComesFirst(const RaycastResult& a, const RaycastResult& b) {
  if (a.renderOrder != b.renderOrder) return a.renderOrder > b.renderOrder;
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.distance < b.distance;
}

void EventSystem::RaycastAll(const PointerEventData& data,
                             std::vector<RaycastResult>& results) const {
  results.clear();
  UIRegistry::Get().raycasters.ForEach([&](BaseRaycaster* r) {
    if (r->isActiveAndEnabled()) r->Raycast(data, results);
  });
  // Stable, so full ties keep the order in which the raycasters added them.
  std::stable_sort(results.begin(), results.end(), RaycastComesFirst);
  for (size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  StandaloneInputModule* m = currentInputModule();
  return m && m->IsPointerOverGameObject(pointerId);
}

}  // namespace engine
