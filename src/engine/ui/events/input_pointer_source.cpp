/*
 * Copies the input layer's state into a PointerFrame: touches first, and the mouse only in a frame
 * without touches.
 */
#include "engine/ui/events/input_pointer_source.h"

#include "engine/input/input.h"

namespace engine {

PointerFrame InputPointerSource::ReadFrame() {
  PointerFrame frame;
  for (const Touch& t : Input::touches()) {
    TouchSample s;
    s.pointerId = t.fingerId;
    s.position = t.position;
    s.pressed = t.phase == TouchPhase::Began;
    // A canceled touch ends like a lifted one.
    s.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    frame.touches.push_back(s);
  }
  if (frame.touches.empty()) {
    MouseSample& m = frame.mouse;
    Vector3 p = Input::mousePosition();
    m.position = Vector2(p.x, p.y);
    m.scrollDelta = Input::mouseScrollDelta();
    for (int b = 0; b < 3; ++b) {
      m.pressed[b] = Input::GetMouseButtonDown(b);
      m.released[b] = Input::GetMouseButtonUp(b);
      m.held[b] = Input::GetMouseButton(b);
      // Takes button or wheel activity, so motion alone leaves present false and the input module
      // then passes over the mouse.
      m.present = m.present || m.pressed[b] || m.released[b] || m.held[b];
    }
    m.present = m.present || m.scrollDelta.x != 0 || m.scrollDelta.y != 0;
  }
  return frame;
}

}  // namespace engine
