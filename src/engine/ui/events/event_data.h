#pragma once
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_camera.h"

namespace engine {

class EventSystem;
class StandaloneInputModule;
class BaseRaycaster;

// Data sent with every UI event. A handler may mark it used.
class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* eventSystem = nullptr) : eventSystem(eventSystem) {}
  virtual ~BaseEventData() = default;

  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }
  GameObject* selectedObject() const;

  EventSystem* eventSystem = nullptr;
  StandaloneInputModule* currentInputModule = nullptr;

 private:
  bool used_ = false;
};

// One graphic under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<BaseRaycaster> module;
  float distance = 0;
  int index = 0;        // position in the sorted list
  int depth = 0;        // hierarchy order within its canvas: larger is drawn later
  int sortingOrder = 0;
  int renderOrder = 0;  // drawing order of its sorting canvas: larger is drawn later
  Vector3 worldPosition;
  Vector3 worldNormal;
  Vector2 screenPosition;

  bool isValid() const { return gameObject.get() != nullptr && module.get() != nullptr; }
  void Clear() { *this = RaycastResult(); }
};

enum class PointerButton { Left, Right, Middle };

// The state of one pointer (a touch, or a mouse button) as the input module tracks it.
class PointerEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;

  int pointerId = 0;  // touches 0.., mouse buttons -1 (left), -2 (right), -3 (middle)
  PointerButton button = PointerButton::Left;
  Vector2 position, delta, pressPosition, scrollDelta;
  int clickCount = 0;
  float clickTime = 0;

  Ref<GameObject> pointerEnter;     // hovered object that handles enter
  Ref<GameObject> pointerPress;     // object that received the press
  Ref<GameObject> lastPress;        // the press before, for click counting
  Ref<GameObject> rawPointerPress;  // object under the pointer at the press
  Ref<GameObject> pointerDrag;      // object receiving drag events
  Ref<GameObject> pointerClick;     // object that would get the click
  std::vector<Ref<GameObject>> hovered;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }
  // Cameras of the raycasters that found the current and the pressed object.
  const ICanvasCamera* enterEventCamera() const;
  const ICanvasCamera* pressEventCamera() const;
};

}  // namespace engine
