/*
 * Receives pointer events on one object and replays them on other objects under the pointer. Each
 * handler names its own interface and member function, and the shared template casts a new ray
 * through the event system for every event. No target is remembered between events, so the drag
 * events of one gesture can reach a different object than its press did. PenetrateOneLayer sets
 * how far down the hit list a replay goes.
 */
#pragma once
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_interfaces.h"
#include "engine/ui/events/execute_events.h"
#include "engine/ui/events/event_system.h"

// Hands the pointer events it receives on to what lies below it (by default the first thing).
class TouchPenetrate : public engine::Behaviour,
                       public engine::IPointerClickHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerUpHandler,
                       public engine::IDragHandler,
                       public engine::IBeginDragHandler,
                       public engine::IEndDragHandler {
  ENGINE_OBJECT(TouchPenetrate, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override {
    Super::Fields(v);
    v("PenetrateOneLayer", PenetrateOneLayer);
  }
  void OnPointerClick(engine::PointerEventData& e) override { PassEvent<engine::IPointerClickHandler>(e, &engine::IPointerClickHandler::OnPointerClick); }
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override { PassEvent<engine::IPointerEnterHandler>(e, &engine::IPointerEnterHandler::OnPointerEnter); }
  void OnPointerExit(engine::PointerEventData& e) override { PassEvent<engine::IPointerExitHandler>(e, &engine::IPointerExitHandler::OnPointerExit); }
  void OnPointerUp(engine::PointerEventData& e) override { PassEvent<engine::IPointerUpHandler>(e, &engine::IPointerUpHandler::OnPointerUp); }
  void OnDrag(engine::PointerEventData& e) override { PassEvent<engine::IDragHandler>(e, &engine::IDragHandler::OnDrag); }
  void OnBeginDrag(engine::PointerEventData& e) override { PassEvent<engine::IBeginDragHandler>(e, &engine::IBeginDragHandler::OnBeginDrag); }
  void OnEndDrag(engine::PointerEventData& e) override { PassEvent<engine::IEndDragHandler>(e, &engine::IEndDragHandler::OnEndDrag); }

  // Runs the same handler role on each object hit under the pointer other than the one that
  // received the event.
  template <class H>
  void PassEvent(engine::PointerEventData& data, void (H::*role)(engine::PointerEventData&)) {
    engine::EventSystem* system = engine::EventSystem::current();
    if (!system) return;
    std::vector<engine::RaycastResult> hits;
    system->RaycastAll(data, hits);
    // The receiver is read from the event's current raycast, not from this component's own object.
    // It is null when that raycast holds no object, and then only empty hits are skipped.
    engine::GameObject* receiver = data.pointerCurrentRaycast.gameObject.get();
    for (const engine::RaycastResult& hit : hits) {
      engine::GameObject* below = hit.gameObject.get();
      if (!below || below == receiver) continue;
      engine::ExecuteEvents::Execute<H>(below, data, role);
      // The result of Execute is not looked at, so the first other object ends the loop even if it
      // has no handler for the role. With hits {receiver, A, B}, only A is tried when the flag is
      // on, and A then B when it is off.
      if (PenetrateOneLayer) break;
    }
  }

  bool PenetrateOneLayer = true;
};
