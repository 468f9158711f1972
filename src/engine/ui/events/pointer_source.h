#pragma once
#include <string>
#include <vector>

#include "engine/math/vector2.h"

namespace engine {

// One touch this frame. A touch pressed and released within one frame has both flags.
struct TouchSample {
  int pointerId = 0;
  Vector2 position;
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
};

struct MouseSample {
  bool present = false;
  Vector2 position;
  // Left, right, middle.
  bool pressed[3] = {false, false, false};
  bool released[3] = {false, false, false};
  bool held[3] = {false, false, false};
  Vector2 scrollDelta;
};

// What the UI reads of the input layer each frame.
struct PointerFrame {
  std::vector<TouchSample> touches;
  MouseSample mouse;
  std::string typedText;  // characters typed this frame; '\b' erases, '\n' submits
};

// Where the input module gets pointers from: the input layer's per-frame state, or a script.
// Read once per frame.
class IPointerSource {
 public:
  virtual ~IPointerSource() = default;
  virtual PointerFrame ReadFrame() = 0;
};

}  // namespace engine
