/*
 * Turns device-style calls into input events and queues them on the current world's InputSystem. A
 * call changes no input state by itself; the queue is worked through in posting order at the start
 * of a frame.
 */
#include "engine/input/input_injector.h"

#include "engine/input/input_event.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
void Post(const InputEvent& e) { World::Current().System<InputSystem>().Post(e); }
}  // namespace

void InputInjector::TouchBegan(int finger, Vector2 position) {
  Post(InputEvent::TouchAt(TouchPhase::Began, finger, position));
}
void InputInjector::TouchMoved(int finger, Vector2 position) {
  Post(InputEvent::TouchAt(TouchPhase::Moved, finger, position));
}
void InputInjector::TouchEnded(int finger) {
  Post(InputEvent::TouchEnd(TouchPhase::Ended, finger));
}
void InputInjector::TouchEnded(int finger, Vector2 position) {
  Post(InputEvent::TouchAt(TouchPhase::Ended, finger, position));
}
void InputInjector::TouchCanceled(int finger) {
  Post(InputEvent::TouchEnd(TouchPhase::Canceled, finger));
}
// Both events are queued at once. A finger may change only once per frame, so InputSystem applies
// the begin and keeps the end queued for the following frame.
void InputInjector::Tap(int finger, Vector2 position) {
  TouchBegan(finger, position);
  TouchEnded(finger);
}

void InputInjector::KeyDown(KeyCode key) { Post(InputEvent::KeyChange(key, true)); }
void InputInjector::KeyUp(KeyCode key) { Post(InputEvent::KeyChange(key, false)); }
// Spread over two frames by the same rule, kept per key. If the key is already held, the down is
// dropped and the up applies at once.
void InputInjector::KeyPress(KeyCode key) {
  KeyDown(key);
  KeyUp(key);
}

void InputInjector::MouseMove(Vector2 position) { Post(InputEvent::MouseTo(position)); }
void InputInjector::MouseButton(int button, bool down) { Post(InputEvent::Button(button, down)); }
void InputInjector::Scroll(Vector2 delta) { Post(InputEvent::ScrollBy(delta)); }

}  // namespace engine
