#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"
#include "engine/ui/events/event_data.h"

// The full-screen touch layer: turns the first touch into the game flow manager's drag state
// and pointer events. A touch that starts over UI or off the screen is ignored until every
// finger lifts; one that starts while a blocking view is shown waits for it to close.
class TouchImage : public engine::Behaviour {
  ENGINE_OBJECT(TouchImage, engine::Behaviour)

 public:
  static constexpr int kIdle = 0;
  static constexpr int kTracking = 1;
  static constexpr int kIgnoring = 4;
  static constexpr const char* kBlockingViews[] = {"UI_HeroAltasV2", "UI_TrackList", "UI_Setting"};

  void Start() override;
  void Update() override;

  // Pointer-event handlers for the first touch or the mouse (pointer id 0 or -1); they feed
  // the same state and hand the pointer events to the main-thread queue.
  void OnPointerDown(const engine::PointerEventData& pointer);
  void OnDrag(const engine::PointerEventData& pointer);
  void OnPointerUp(const engine::PointerEventData& pointer);

  // A touch at (x, y) may start a drag: on the screen and over no UI element.
  bool isActivePoint(float x, float y);
  bool isPointerOverGameObject(float x, float y);
  // No blocking view is shown.
  bool isCanDo() const;
  bool InScreen(float x, float y) const;
  // Any touch is down.
  static bool GetButton();
  // The first touch's position.
  static engine::Vector2 GetPointMovePointer();
  // The object's hierarchy path, each name followed by "/", then `suffix`.
  static std::string GetPath(const engine::Transform* tr, const std::string& suffix);

  int width = 0;
  int height = 0;
  std::vector<uint32_t> showUIID;
  int state = kIdle;

 private:
  static bool IsFirstPointer(const engine::PointerEventData& pointer);
  void StartTouch(engine::Vector2 position);
  void MoveTouch(engine::Vector2 position);
  void EndTouch();

  // Reused by every UI hit test.
  engine::PointerEventData eventData;
  std::vector<engine::RaycastResult> raycastResults;
};
