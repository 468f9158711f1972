/*
 * Builds input events, one factory per kind of change. Each starts from a default InputEvent and
 * fills in only what its kind uses, so a reader has to check the kind before trusting the other
 * fields.
 */
#include "engine/input/input_event.h"

namespace engine {

InputEvent InputEvent::TouchAt(TouchPhase phase, int finger, Vector2 position) {
  InputEvent e;
  e.kind = Kind::Touch;
  e.phase = phase;
  e.finger = finger;
  e.hasPosition = true;
  e.position = position;
  return e;
}

// Leaves hasPosition false, which makes InputSystem end the touch at its last known place.
InputEvent InputEvent::TouchEnd(TouchPhase phase, int finger) {
  InputEvent e;
  e.kind = Kind::Touch;
  e.phase = phase;
  e.finger = finger;
  return e;
}

InputEvent InputEvent::KeyChange(KeyCode key, bool down) {
  InputEvent e;
  e.kind = Kind::Key;
  e.key = key;
  e.down = down;
  return e;
}

InputEvent InputEvent::Button(int button, bool down) {
  InputEvent e;
  e.kind = Kind::MouseButton;
  e.button = button;
  e.down = down;
  return e;
}

InputEvent InputEvent::MouseTo(Vector2 position) {
  InputEvent e;
  e.kind = Kind::MouseMove;
  e.hasPosition = true;
  e.position = position;
  return e;
}

InputEvent InputEvent::ScrollBy(Vector2 delta) {
  InputEvent e;
  e.kind = Kind::Scroll;
  e.scroll = delta;
  return e;
}

}  // namespace engine
