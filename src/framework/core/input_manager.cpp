/*
 * Passes a pointer snapshot to the platform's move control in each physics step while input is
 * enabled. CheckMoveCtrl creates the control once, from Start or an earlier SetDragHandler; on
 * platforms without one it stays null, so its users test it first.
 */
#include "framework/core/input_manager.h"

#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "engine/input/input.h"

namespace ZelkGameLibs {

ENGINE_REGISTER(InputManager);

void InputManager::FixedUpdate() {
  if (!platformMoveCtrl) return;
  if (isInputEnable) {
    PointerSample sample;
    sample.mouseButtonDown = engine::Input::GetMouseButtonDown(0);
    sample.mouseButton = engine::Input::GetMouseButton(0);
    sample.mousePosition = engine::Input::mousePosition();
    sample.touchCount = engine::Input::touchCount();
    // Touch 0 is read only when a touch exists.
    if (sample.touchCount > 0) sample.touchPosition = engine::Input::GetTouch(0).position;
    platformMoveCtrl->Move(sample);
  } else {
    // Repeated in each disabled step, so no position from before the pause remains when input
    // returns.
    platformMoveCtrl->set_LastPosition(engine::Vector3());
  }
}

void InputManager::SetDragHandler(H_Action<float> handler) {
  // Stored first, because CheckMoveCtrl hands dragHandler to a control it creates.
  dragHandler = std::move(handler);
  CheckMoveCtrl();
  if (platformMoveCtrl) platformMoveCtrl->SetDragHandler(dragHandler);
}

void InputManager::ResetLastPosition() {
  if (platformMoveCtrl) platformMoveCtrl->set_LastPosition(engine::Vector3());
}

void InputManager::ModifyInputState(const std::any& data) {
  // The pointer form of any_cast gives null for another type, so such a message is ignored without
  // an exception.
  if (const bool* enable = std::any_cast<bool>(&data)) isInputEnable = *enable;
}

void InputManager::CheckMoveCtrl() {
  float width = static_cast<float>(engine::Screen::width());
  // A width of 1200 gives 240000.
  maxMoveLen = width * width / 6.0f;
  if (platformMoveCtrl) return;
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::LinuxEditor:  // the engine's editor platform
      platformMoveCtrl = std::make_unique<EditorMoveCtrl>(maxMoveLen, dragHandler);
      break;
    case engine::RuntimePlatform::Android:
    case engine::RuntimePlatform::IPhonePlayer:
      platformMoveCtrl = std::make_unique<PhoneMoveCtrl>(maxMoveLen, dragHandler);
      break;
    default:
      break;
  }
}

}  // namespace ZelkGameLibs
