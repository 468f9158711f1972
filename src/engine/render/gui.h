#pragma once
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine {

// One control drawn by the immediate-mode debug GUI this frame.
struct GuiRecord {
  std::string kind;  // "Label", "Box", "Button"
  Rect rect;
  std::string text;
  Color color;
};

// Immediate-mode debug GUI. Components that register a method "OnGUI" get it called once a
// frame after LateUpdate; headless every control is recorded for the frame instead of drawn.
struct GUI {
  static void Label(const Rect& rect, const std::string& text);
  static void Box(const Rect& rect, const std::string& text);
  // Headless no pointer reaches the debug GUI, so a button is never pressed.
  static bool Button(const Rect& rect, const std::string& text);
  static Color color();
  static void set_color(const Color& c);
  // What was drawn since the current frame began.
  static std::vector<GuiRecord> FrameRecords();
};

}  // namespace engine
