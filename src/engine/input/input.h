#pragma once
#include <vector>

#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// The current world's input, as sampled at the start of this frame.
class Input {
 public:
  static int touchCount();
  // Touch `index` (0 .. touchCount-1); out of range gives a default touch and a logged error.
  static Touch GetTouch(int index);
  static std::vector<Touch> touches();
  static bool touchSupported() { return true; }
  static bool multiTouchEnabled();
  static void set_multiTouchEnabled(bool value);
  static bool simulateMouseWithTouches();
  static void set_simulateMouseWithTouches(bool value);

  // Buttons 0 (left), 1 (right), 2 (middle).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();
  static bool mousePresent() { return false; }

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Any key or mouse button held / pressed this frame.
  static bool anyKey();
  static bool anyKeyDown();
};

}  // namespace engine
