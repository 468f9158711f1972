#pragma once
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"

namespace engine {

// One raw input change, as a platform backend, a test or a script reports it.
struct InputEvent {
  enum class Kind { Touch, Key, MouseButton, MouseMove, Scroll };
  Kind kind = Kind::Touch;
  TouchPhase phase = TouchPhase::Began;  // Touch: Began, Moved, Ended or Canceled
  int finger = 0;                        // Touch
  bool hasPosition = false;              // Touch (Ended/Canceled may omit it), MouseMove
  Vector2 position;
  KeyCode key = KeyCode::None;  // Key
  int button = 0;               // MouseButton
  bool down = false;            // Key, MouseButton
  Vector2 scroll;               // Scroll

  static InputEvent TouchAt(TouchPhase phase, int finger, Vector2 position);
  static InputEvent TouchEnd(TouchPhase phase, int finger);
  static InputEvent KeyChange(KeyCode key, bool down);
  static InputEvent Button(int button, bool down);
  static InputEvent MouseTo(Vector2 position);
  static InputEvent ScrollBy(Vector2 delta);
};

}  // namespace engine
