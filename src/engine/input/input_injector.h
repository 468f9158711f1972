#pragma once
#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

namespace engine {

// Reports input to the current world as a device would; each change is seen from the next
// frame on. Used by tests, the input script and platform backends.
class InputInjector {
 public:
  static void TouchBegan(int finger, Vector2 position);
  static void TouchMoved(int finger, Vector2 position);
  static void TouchEnded(int finger);
  static void TouchEnded(int finger, Vector2 position);
  static void TouchCanceled(int finger);
  // Began, then Ended a frame later.
  static void Tap(int finger, Vector2 position);

  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  // Down, then up a frame later.
  static void KeyPress(KeyCode key);

  static void MouseMove(Vector2 position);
  static void MouseButton(int button, bool down);
  static void Scroll(Vector2 delta);
};

}  // namespace engine
