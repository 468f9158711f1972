/*
 * Collects pointer calls between frames and hands them over as one PointerFrame. Positions and
 * held state last from frame to frame, while presses, releases, scrolling and typed text are
 * reported once and then cleared by ReadFrame. A touch must be pressed before it can move or be
 * released; a call out of that order only logs a warning.
 */
#include "engine/ui/events/scripted_pointer_source.h"

#include "engine/core/log.h"

namespace engine {

void ScriptedPointerSource::Press(int id, Vector2 p) {
  Touch& t = touches_[id];
  if (t.down) {
    Log::Warning("ScriptedPointerSource: pointer " + std::to_string(id) + " is already down");
    return;
  }
  t.position = p;
  t.down = true;
  t.pressed = true;
  t.released = false;
}

void ScriptedPointerSource::MoveTo(int id, Vector2 p) {
  auto it = touches_.find(id);
  if (it == touches_.end() || !it->second.down) {
    Log::Warning("ScriptedPointerSource: pointer " + std::to_string(id) + " is not down");
    return;
  }
  it->second.position = p;
}

void ScriptedPointerSource::Release(int id) {
  auto it = touches_.find(id);
  if (it == touches_.end() || !it->second.down) {
    Log::Warning("ScriptedPointerSource: pointer " + std::to_string(id) + " is not down");
    return;
  }
  // The entry stays in the map until ReadFrame reports the release; Press and Release between two
  // reads give one sample with both flags.
  it->second.down = false;
  it->second.released = true;
}

void ScriptedPointerSource::Release(int id, Vector2 p) {
  // Moving must come first, since MoveTo refuses a touch that is no longer down.
  MoveTo(id, p);
  Release(id);
}

bool ScriptedPointerSource::IsDown(int id) const {
  auto it = touches_.find(id);
  return it != touches_.end() && it->second.down;
}

void ScriptedPointerSource::MouseMove(Vector2 p) {
  mouse_.present = true;
  mouse_.position = p;
}

void ScriptedPointerSource::MouseDown(int b) {
  if (b < 0 || b > 2) return;
  mouse_.present = true;
  mouse_.pressed[b] = true;
  mouse_.held[b] = true;
}

void ScriptedPointerSource::MouseUp(int b) {
  if (b < 0 || b > 2) return;
  mouse_.released[b] = true;
  mouse_.held[b] = false;
}

void ScriptedPointerSource::Scroll(Vector2 d) {
  mouse_.present = true;
  mouse_.scrollDelta += d;
}

PointerFrame ScriptedPointerSource::ReadFrame() {
  PointerFrame f;
  for (auto it = touches_.begin(); it != touches_.end();) {
    Touch& t = it->second;
    f.touches.push_back({it->first, t.position, t.pressed, t.released});
    t.pressed = false;
    if (t.released) {
      it = touches_.erase(it);
    } else {
      ++it;
    }
  }
  f.mouse = mouse_;
  for (int b = 0; b < 3; ++b) mouse_.pressed[b] = mouse_.released[b] = false;
  mouse_.scrollDelta = Vector2::zero();
  f.typedText = std::move(typed_);
  // A moved-from string has no defined content, so it is emptied explicitly.
  typed_.clear();
  return f;
}

}  // namespace engine
