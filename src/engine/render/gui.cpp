/*
 * Turns each control call into a record on the current world's GuiPass, which also holds the
 * current colour.
 */
#include "engine/render/gui.h"

#include "engine/render/gui_pass.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
GuiPass& S() { return World::Current().System<GuiPass>(); }
void Record(const char* kind, const Rect& rect, const std::string& text) {
  GuiPass& s = S();
  // The colour is copied into the record, so a later set_color affects only the controls that
  // follow.
  s.records.push_back({kind, rect, text, s.color});
}
}  // namespace

void GUI::Label(const Rect& rect, const std::string& text) { Record("Label", rect, text); }
void GUI::Box(const Rect& rect, const std::string& text) { Record("Box", rect, text); }
bool GUI::Button(const Rect& rect, const std::string& text) {
  Record("Button", rect, text);
  return false;
}
Color GUI::color() { return S().color; }
void GUI::set_color(const Color& c) { S().color = c; }
std::vector<GuiRecord> GUI::FrameRecords() { return S().records; }

}  // namespace engine
