/*
 * Turns the first touch into the game flow manager's drag data and its pointer-down and pointer-up
 * calls. Update polls the input as a small state machine: an idle touch becomes tracked or
 * ignored, and both return to idle once no touch is left. The pointer handlers write the same
 * manager fields but queue their down and up calls for the main thread, whereas Update makes them
 * directly.
 */
#include "run/player/touch_image.h"

#include "engine/app/screen.h"
#include "engine/input/input.h"
#include "engine/ui/events/event_system.h"
#include "framework/tasks/game_tools.h"
#include "run/flow/h_game_manager.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/view_id.h"

ENGINE_REGISTER(TouchImage);

void TouchImage::Start() {
  // The size is read once, so InScreen keeps testing against the screen as it was at start.
  width = engine::Screen::width();
  height = engine::Screen::height();
  showUIID.clear();
  for (const char* view : kBlockingViews) showUIID.push_back(ViewID::GetViewID(view));
}

void TouchImage::Update() {
  if (engine::Input::touchCount() == 0) {
    // Only a tracked touch is ended, so an ignored one causes no pointer-up call.
    const bool ended = state == kTracking;
    state = kIdle;
    if (ended) EndTouch();
    return;
  }
  const engine::Vector2 at = engine::Input::GetTouch(0).position;
  if (state == kTracking) {
    MoveTouch(at);
  } else if (state == kIdle) {
    if (!isActivePoint(at.x, at.y)) {
      // This state has no branch of its own above, so the touch stays ignored even if it slides
      // onto a free spot, until the touch count drops to 0.
      state = kIgnoring;
    } else if (isCanDo()) {
      // The start position is stored before the call, so whoever handles pointer-down can already
      // read it.
      StartTouch(at);
      HGameManager::CallPointerDown();
    }
    // Under a blocking view the touch is looked at again next frame.
  }
}

void TouchImage::StartTouch(engine::Vector2 position) {
  state = kTracking;
  if (HGameManager* manager = HGameManager::Instance()) {
    // Start and current position begin equal, so the first MoveTouch measures its delta from the
    // touch-down point.
    manager->startPos = manager->currentPos = position;
    manager->delta = engine::Vector2(0, 0);
  }
}

void TouchImage::MoveTouch(engine::Vector2 position) {
  if (HGameManager* manager = HGameManager::Instance()) {
    // The delta needs the previous position, so it is taken before that is replaced: a move from x
    // 100 to 130 gives 30, and staying at 130 then gives 0.
    manager->delta = position - manager->currentPos;
    manager->currentPos = position;
    // Set here and not in StartTouch, so a touch that has only just begun does not count as
    // pressed yet.
    manager->press = true;
  }
}

void TouchImage::EndTouch() {
  if (HGameManager* manager = HGameManager::Instance()) {
    manager->press = false;
    manager->delta = engine::Vector2(0, 0);
  }
  HGameManager::CallPointerUp();
}

bool TouchImage::IsFirstPointer(const engine::PointerEventData& pointer) {
  return pointer.pointerId == 0 || pointer.pointerId == -1;
}

void TouchImage::OnPointerDown(const engine::PointerEventData& pointer) {
  if (!IsFirstPointer(pointer)) return;
  StartTouch(pointer.position);
  GameTools::RegisterMainThreadCallBack(H_Action<>([] { HGameManager::CallPointerDown(); }));
}

void TouchImage::OnDrag(const engine::PointerEventData& pointer) {
  if (!IsFirstPointer(pointer)) return;
  MoveTouch(pointer.position);
}

void TouchImage::OnPointerUp(const engine::PointerEventData& pointer) {
  if (!IsFirstPointer(pointer)) return;
  state = kIdle;
  if (HGameManager* manager = HGameManager::Instance()) {
    manager->press = false;
    manager->delta = engine::Vector2(0, 0);
  }
  GameTools::RegisterMainThreadCallBack(H_Action<>([] { HGameManager::CallPointerUp(); }));
}

bool TouchImage::isActivePoint(float x, float y) {
  return InScreen(x, y) && !isPointerOverGameObject(x, y);
}

bool TouchImage::isPointerOverGameObject(float x, float y) {
  engine::EventSystem* events = engine::EventSystem::current();
  // Without an event system no UI can be hit, so the point counts as free.
  if (!events) return false;
  eventData.eventSystem = events;
  eventData.pointerId = 0;
  eventData.position = engine::Vector2(x, y);
  raycastResults.clear();
  events->RaycastAll(eventData, raycastResults);
  return !raycastResults.empty();
}

bool TouchImage::isCanDo() const {
  for (uint32_t id : showUIID)
    if (UIHelper::IsShow(id)) return false;
  return true;
}

bool TouchImage::InScreen(float x, float y) const {
  return x >= 0 && x <= static_cast<float>(width) && y >= 0 && y <= static_cast<float>(height);
}

bool TouchImage::GetButton() { return engine::Input::touchCount() > 0; }

engine::Vector2 TouchImage::GetPointMovePointer() {
  // No touch gives (0, 0), the same as a touch in that corner; GetButton tells the two apart.
  return engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position
                                         : engine::Vector2(0, 0);
}

std::string TouchImage::GetPath(const engine::Transform* tr, const std::string& suffix) {
  std::string path;
  // Walks from the object up to the root and inserts each name at the front, so C under B under A
  // gives "A/B/C/". A null transform gives the suffix alone.
  for (const engine::Transform* at = tr; at; at = at->parent())
    path.insert(0, at->gameObject()->name() + "/");
  return path + suffix;
}
