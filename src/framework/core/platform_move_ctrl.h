#pragma once
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "framework/core/h_action.h"

namespace ZelkGameLibs {

// What a move control reads of the pointer in one physics step.
struct PointerSample {
  bool mouseButtonDown = false;  // the left button went down in this frame
  bool mouseButton = false;      // the left button is held
  engine::Vector3 mousePosition;
  int touchCount = 0;
  engine::Vector2 touchPosition;  // the first touch
};

// A drag control: reports horizontal moves, as a share of the screen width, to its handler.
// A last position of zero stands for "no previous position".
class IPlatformMoveCtrl {
 public:
  IPlatformMoveCtrl(float maxMoveLen, H_Action<float> dragHandler)
      : maxMoveLen_(maxMoveLen), dragHandler_(std::move(dragHandler)) {}
  virtual ~IPlatformMoveCtrl() = default;

  engine::Vector3 LastPosition() const { return lastPosition_; }
  void set_LastPosition(const engine::Vector3& p) { lastPosition_ = p; }
  void SetDragHandler(H_Action<float> handler) { dragHandler_ = std::move(handler); }
  virtual void Move(const PointerSample& input) = 0;

 protected:
  static bool IsZero(const engine::Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }
  void Report(float delta);

  engine::Vector3 lastPosition_;
  float maxMoveLen_ = 0;
  H_Action<float> dragHandler_;
  float deltaX_ = 0;
};

// Mouse: drags while the left button is held; a jump longer than the limit is ignored.
class EditorMoveCtrl : public IPlatformMoveCtrl {
 public:
  using IPlatformMoveCtrl::IPlatformMoveCtrl;
  void Move(const PointerSample& input) override;
};

// Touch: follows the first touch; no touch clears the last position.
class PhoneMoveCtrl : public IPlatformMoveCtrl {
 public:
  using IPlatformMoveCtrl::IPlatformMoveCtrl;
  void Move(const PointerSample& input) override;
};

}  // namespace ZelkGameLibs
