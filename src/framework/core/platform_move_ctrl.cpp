/*
 * Turns pointer samples into horizontal drag reports. Move measures the sample against
 * lastPosition_, sends the x difference through Report to the handler, then keeps the sample as
 * the next starting point.
 */
#include "framework/core/platform_move_ctrl.h"

#include "engine/app/screen.h"

namespace ZelkGameLibs {

void IPlatformMoveCtrl::Report(float delta) {
  // 108 pixels on a screen 1080 wide are reported as 0.1; without a handler the move is dropped.
  if (dragHandler_) dragHandler_(delta / static_cast<float>(engine::Screen::width()));
}

void EditorMoveCtrl::Move(const PointerSample& input) {
  if (input.mouseButtonDown) lastPosition_ = input.mousePosition;
  if (!input.mouseButton) return;
  if (IsZero(lastPosition_)) lastPosition_ = input.mousePosition;
  engine::Vector3 d(input.mousePosition.x - lastPosition_.x, input.mousePosition.y - lastPosition_.y,
                    input.mousePosition.z - lastPosition_.z);
  // The limit is held against the squared distance, which spares a square root: a limit of 100
  // lets 10 units pass.
  if (d.x * d.x + d.y * d.y + d.z * d.z > maxMoveLen_) return;
  Report(input.mousePosition.x - lastPosition_.x);
  lastPosition_ = input.mousePosition;
}

void PhoneMoveCtrl::Move(const PointerSample& input) {
  if (input.touchCount <= 0) {
    lastPosition_ = engine::Vector3();
    return;
  }
  engine::Vector3 touch(input.touchPosition.x, input.touchPosition.y, 0);
  if (IsZero(lastPosition_)) lastPosition_ = touch;
  deltaX_ = touch.x - lastPosition_.x;
  Report(deltaX_);
  lastPosition_ = touch;
}

}  // namespace ZelkGameLibs
