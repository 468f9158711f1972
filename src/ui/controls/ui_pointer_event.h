/*
 * Forwards five kinds of pointer event to event lists. Every handler drops the event data and
 * hands its own list to Raise, which consults the selectable before invoking it. OnEnable finds
 * that selectable, so it has to run before the first event for the check to take effect.
 */
#pragma once
#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_interfaces.h"
#include "engine/ui/widgets/selectable.h"

// Raises an event list for each pointer event while its selectable (if any) can be used.
class UIPointerEvent : public engine::Behaviour,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
  ENGINE_OBJECT(UIPointerEvent, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnPointerEnter(engine::PointerEventData&) override { Raise(onPointerEnter); }
  void OnPointerExit(engine::PointerEventData&) override { Raise(onPointerExit); }
  void OnPointerDown(engine::PointerEventData&) override { Raise(onPointerDown); }
  void OnPointerUp(engine::PointerEventData&) override { Raise(onPointerUp); }
  void OnPointerClick(engine::PointerEventData&) override { Raise(onPointerClick); }

  // The lists take no arguments, so a listener learns that the event happened but not where or
  // with which pointer.
  engine::EventList<> onPointerEnter;
  engine::EventList<> onPointerExit;
  engine::EventList<> onPointerDown;
  engine::EventList<> onPointerUp;
  engine::EventList<> onPointerClick;
  // Set by OnEnable and not visited by Fields; while it is empty every event is raised.
  engine::Ref<engine::Selectable> selectable;

 private:
  void Raise(engine::EventList<>& list);
};
