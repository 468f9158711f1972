#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_data.h"
#include "engine/ui/events/pointer_source.h"

namespace engine {

class EventSystem;

// Turns one frame of pointers into UI events, on the event system's object. Per pointer:
// a press sends pointer down (up the hierarchy) and selects; a release sends pointer up, and a
// click when released over the pressed object's click handler; moving past the drag threshold
// begins a drag on the nearest drag handler, which cancels the click; hovering sends enter and
// exit along the changed part of the hierarchy; the wheel sends scroll. Touches enter on press
// and exit on release.
class StandaloneInputModule : public Behaviour {
  ENGINE_OBJECT(StandaloneInputModule, Behaviour)

  void Fields(FieldVisitor& v) override;
  void OnDisable() override { DeactivateModule(); }

  void Process(const PointerFrame& frame);
  // Ends presses, drags and hovers, and clears the selection. Called by a handler while a
  // frame is being processed (a click that disables the event system), it also drops the rest
  // of that frame.
  void DeactivateModule();

  PointerEventData* GetPointerData(int pointerId) const;
  bool IsPointerOverGameObject(int pointerId) const;
  // Characters typed this frame.
  const std::string& inputString() const { return typed_; }
  float clickInterval() const { return clickInterval_; }
  void set_clickInterval(float s) { clickInterval_ = s; }

 private:
  EventSystem* eventSystem() const;
  void ProcessFrame(const PointerFrame& frame);
  void EndPointer(PointerEventData& data);
  PointerEventData& GetOrCreate(int pointerId, Vector2 position, bool& created);
  void Raycast(PointerEventData& data);
  void ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch);
  void ProcessMove(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
  void DeselectIfSelectionChanged(GameObject* over, BaseEventData& data);
  void ProcessMouse(const MouseSample& mouse);

  // A touch's data goes with its release; what counts repeated taps outlives it.
  struct TapMemory {
    Ref<GameObject> lastPress;
    float clickTime = 0;
    int clickCount = 0;
  };
  std::map<int, std::unique_ptr<PointerEventData>> pointers_;
  std::map<int, TapMemory> taps_;
  std::string typed_;
  float clickInterval_ = 0.3f;
  // While Process runs, handlers hold references to the pointer data: what a deactivation
  // drops then lives until the frame ends.
  bool processing_ = false;
  bool deactivated_ = false;
  const PointerEventData* releasing_ = nullptr;  // its pointer up is sent; its click runs
  std::vector<std::unique_ptr<PointerEventData>> retired_;
};

}  // namespace engine
