/*
 * Answers input queries for game code from the InputSystem of the current world. Nothing is cached
 * here: each call looks the system up again, so results follow a change of current world, and the
 * setters write straight into that system's public settings. Key queries go through one helper,
 * which sends mouse key codes to the button state and the rest to the key sets.
 */
#include "engine/input/input.h"

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
InputSystem& State() { return World::Current().System<InputSystem>(); }

// InputSystem keeps mouse buttons out of its key sets, so asking those sets about Mouse1 would
// give false. Here MouseButtonOf gives 1 and forButton(1) runs; a keyboard key gives -1 and forKey
// runs. Both pointers must ask the same question (held, down or up).
bool KeyOrButton(KeyCode key, bool (InputSystem::*forKey)(KeyCode) const,
                 bool (InputSystem::*forButton)(int) const) {
  InputSystem& s = State();
  int b = MouseButtonOf(key);
  return b >= 0 ? (s.*forButton)(b) : (s.*forKey)(key);
}
}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& all = State().touches();
  // The index is a place in the touch list, not a finger id: with only finger 3 down, index 0
  // finds it and index 3 is out of range.
  if (index < 0 || static_cast<size_t>(index) >= all.size()) {
    Log::Error("Input.GetTouch(" + std::to_string(index) + "): there are " +
               std::to_string(all.size()) + " touches");
    return Touch{};
  }
  return all[static_cast<size_t>(index)];
}

std::vector<Touch> Input::touches() { return State().touches(); }
bool Input::multiTouchEnabled() { return State().multiTouchEnabled; }
void Input::set_multiTouchEnabled(bool value) { State().multiTouchEnabled = value; }
bool Input::simulateMouseWithTouches() { return State().simulateMouseWithTouches; }
void Input::set_simulateMouseWithTouches(bool value) { State().simulateMouseWithTouches = value; }

bool Input::GetMouseButton(int button) { return State().button(button); }
bool Input::GetMouseButtonDown(int button) { return State().buttonDown(button); }
bool Input::GetMouseButtonUp(int button) { return State().buttonUp(button); }
Vector3 Input::mousePosition() {
  Vector2 p = State().mousePosition();
  return Vector3(p.x, p.y, 0.0f);
}
Vector2 Input::mouseScrollDelta() { return State().scrollDelta(); }

bool Input::GetKey(KeyCode key) {
  return KeyOrButton(key, &InputSystem::key, &InputSystem::button);
}
bool Input::GetKeyDown(KeyCode key) {
  return KeyOrButton(key, &InputSystem::keyDown, &InputSystem::buttonDown);
}
bool Input::GetKeyUp(KeyCode key) {
  return KeyOrButton(key, &InputSystem::keyUp, &InputSystem::buttonUp);
}
bool Input::anyKey() { return State().anyKeyHeld(); }
bool Input::anyKeyDown() { return State().anyKeyPressed(); }

}  // namespace engine
