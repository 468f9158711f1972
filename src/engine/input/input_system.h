#pragma once
#include <array>
#include <deque>
#include <map>
#include <set>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"
#include "engine/scene/world_system.h"

namespace engine {

// The world's input state, sampled once at the start of each frame from the events reported
// since. Every change is seen for a whole frame: a touch, key or button changes at most once
// per frame, and a later change waits for the next frame, so "began" or "down" is never lost.
class InputSystem : public WorldSystem {
 public:
  int Order() const override { return -100; }
  void BeginFrame() override;

  // Reported input, applied at the next frame's start.
  void Post(const InputEvent& event) { queue_.push_back(event); }
  size_t queuedCount() const { return queue_.size(); }

  // Settings.
  bool multiTouchEnabled = true;
  // The first finger also drives mouse button 0 and the mouse position, as on phones.
  bool simulateMouseWithTouches = true;
  // Taps closer than this in time and distance count as one multi-tap.
  static constexpr double kMultiTapSeconds = 0.5;
  static constexpr float kMultiTapPixels = 60.0f;

  // This frame's state.
  const std::vector<Touch>& touches() const { return touches_; }
  bool key(KeyCode k) const { return keysHeld_.count(k) > 0; }
  bool keyDown(KeyCode k) const { return keysDown_.count(k) > 0; }
  bool keyUp(KeyCode k) const { return keysUp_.count(k) > 0; }
  bool anyKeyHeld() const;
  bool anyKeyPressed() const;
  bool button(int b) const { return ValidButton(b) && buttons_[static_cast<size_t>(b)].held; }
  bool buttonDown(int b) const { return ValidButton(b) && buttons_[static_cast<size_t>(b)].down; }
  bool buttonUp(int b) const { return ValidButton(b) && buttons_[static_cast<size_t>(b)].up; }
  Vector2 mousePosition() const { return mousePosition_; }
  Vector2 scrollDelta() const { return scrollDelta_; }

 private:
  struct ButtonState {
    bool held = false, down = false, up = false;
  };
  struct TouchInfo {
    double lastChange = 0;
    bool primary = false;
  };
  // Whether a finger, key or button already changed this frame (later events wait).
  enum class Slot { Free, Changed, Waiting };
  static bool ValidButton(int b) { return b >= 0 && b < 3; }

  void StartFrame(double now);
  // False when the event must wait for the next frame.
  bool Apply(const InputEvent& e, double now);
  bool ApplyTouch(const InputEvent& e, double now);
  bool SetButton(int b, bool down);
  Touch* FindTouch(int finger);

  std::deque<InputEvent> queue_;
  std::vector<Touch> touches_;
  std::map<int, TouchInfo> touchInfo_;
  std::map<int, Slot> fingerSlots_, keySlots_, buttonSlots_;
  std::set<KeyCode> keysHeld_, keysDown_, keysUp_;
  std::array<ButtonState, 3> buttons_{};
  Vector2 mousePosition_, scrollDelta_;
  double lastTapTime_ = -1e9;
  Vector2 lastTapPosition_;
  int lastTapCount_ = 0;
};

}  // namespace engine
