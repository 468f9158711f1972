/*
 * Turns queued input events into the state that queries read during a frame. BeginFrame first lets
 * StartFrame clear what lasted one frame, then offers each queued event to Apply, and events that
 * are refused stay queued for the next frame. The slot maps record which finger, key or button has
 * already changed, which is what spreads a quick press and release over two frames. Touches also
 * drive mouse button 0 and the mouse position when simulation is on.
 */
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

bool InputSystem::anyKeyHeld() const {
  return !keysHeld_.empty() ||
         std::any_of(buttons_.begin(), buttons_.end(), [](const ButtonState& b) { return b.held; });
}

bool InputSystem::anyKeyPressed() const {
  return !keysDown_.empty() ||
         std::any_of(buttons_.begin(), buttons_.end(), [](const ButtonState& b) { return b.down; });
}

// The pointer goes into touches_, so adding or removing a touch invalidates it. ApplyTouch adds
// one only when this returned null.
Touch* InputSystem::FindTouch(int finger) {
  for (Touch& t : touches_)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

// Clears the down and up marks but leaves the held state alone, since that lasts until a release
// arrives.
void InputSystem::StartFrame(double now) {
  keysDown_.clear();
  keysUp_.clear();
  for (ButtonState& b : buttons_) b.down = b.up = false;
  scrollDelta_ = Vector2();
  fingerSlots_.clear();
  keySlots_.clear();
  buttonSlots_.clear();
  // Touches that ended last frame are gone; the rest stand still until an event moves them.
  std::erase_if(touches_, [this](const Touch& t) {
    bool gone = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // The bookkeeping goes together with the touch, so a finger id that is used again starts
    // afresh.
    if (gone) touchInfo_.erase(t.fingerId);
    return gone;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2();
    // Grows while the finger rests, because lastChange is not updated here: last moved at 2.0, now
    // 2.5, gives 0.5.
    t.deltaTime = static_cast<float>(now - touchInfo_[t.fingerId].lastChange);
  }
}

void InputSystem::BeginFrame() {
  const double now = World::Current().time().unscaledTime;
  StartFrame(now);
  // A queue is made only when there are events: an empty deque already allocates.
  if (queue_.empty()) return;
  std::deque<InputEvent> later;
  for (const InputEvent& e : queue_)
    if (!Apply(e, now)) later.push_back(e);
  queue_ = std::move(later);
}

// True means the event is finished with, even if it changed nothing; false means keep it queued. A
// press and release in one frame give down now and up in the next.
bool InputSystem::SetButton(int b, bool down) {
  if (!ValidButton(b)) return true;
  ButtonState& s = buttons_[static_cast<size_t>(b)];
  if (s.held == down) return true;
  Slot& slot = buttonSlots_[b];
  if (slot != Slot::Free) {
    slot = Slot::Waiting;
    return false;
  }
  slot = Slot::Changed;
  s.held = down;
  (down ? s.down : s.up) = true;
  return true;
}

bool InputSystem::Apply(const InputEvent& e, double now) {
  switch (e.kind) {
    case InputEvent::Kind::Touch:
      return ApplyTouch(e, now);
    case InputEvent::Kind::MouseMove:
      mousePosition_ = e.position;
      return true;
    case InputEvent::Kind::Scroll:
      scrollDelta_ += e.scroll;
      return true;
    case InputEvent::Kind::MouseButton:
      if (!ValidButton(e.button)) {
        Log::Warning("Input: mouse button " + std::to_string(e.button) + " does not exist");
        return true;
      }
      return SetButton(e.button, e.down);
    case InputEvent::Kind::Key: {
      if (int b = MouseButtonOf(e.key); b >= 0) return SetButton(b, e.down);
      // A repeated down for a held key, or an up for one not held, is dropped here without using
      // the key's slot.
      if (e.key == KeyCode::None || (keysHeld_.count(e.key) > 0) == e.down) return true;
      Slot& slot = keySlots_[static_cast<int>(e.key)];
      if (slot != Slot::Free) {
        slot = Slot::Waiting;
        return false;
      }
      slot = Slot::Changed;
      if (e.down) {
        keysHeld_.insert(e.key);
        keysDown_.insert(e.key);
      } else {
        keysHeld_.erase(e.key);
        keysUp_.insert(e.key);
      }
      return true;
    }
  }
  return true;
}

bool InputSystem::ApplyTouch(const InputEvent& e, double now) {
  Slot& slot = fingerSlots_[e.finger];
  // Once one event of a finger waits, its later ones wait too, which keeps their order. Began,
  // Ended, Began posted together take three frames.
  if (slot == Slot::Waiting) return false;
  Touch* t = FindTouch(e.finger);
  // A Stationary event is treated as a move and leaves the touch in phase Moved.
  const bool moving = e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary;

  if (slot == Slot::Changed) {
    // Moves merge into this frame's move; anything else waits for the next frame.
    if (!(moving && t && t->phase == TouchPhase::Moved)) {
      slot = Slot::Waiting;
      return false;
    }
  }

  if (e.phase == TouchPhase::Began) {
    if (t) {
      Log::Warning("Input: finger " + std::to_string(e.finger) + " began while already down");
      return true;
    }
    if (!multiTouchEnabled && !touches_.empty()) return true;  // only the first finger counts
    Touch touch;
    touch.fingerId = e.finger;
    touch.position = e.position;
    touch.phase = TouchPhase::Began;
    // The time runs from the end of the last tap to this touch's start. After a single tap lifted
    // at 1.0, a touch 20 pixels away at 1.4 has tapCount 2; at 1.6 it has 1.
    bool repeat = now - lastTapTime_ <= kMultiTapSeconds &&
                  Vector2::Distance(e.position, lastTapPosition_) <= kMultiTapPixels;
    touch.tapCount = repeat ? lastTapCount_ + 1 : 1;
    touches_.push_back(touch);
    // Whether a touch is primary is settled here and stays with it. If the first finger lifts
    // while a second is down, the second does not take over the mouse.
    touchInfo_[e.finger] = {now, touches_.size() == 1};
    slot = Slot::Changed;
    if (simulateMouseWithTouches && touches_.size() == 1) {
      mousePosition_ = e.position;
      SetButton(0, true);
    }
    return true;
  }

  if (!t) return true;  // a finger that never began (or was ignored) has nothing to change
  TouchInfo& info = touchInfo_[e.finger];
  Vector2 to = e.hasPosition ? e.position : t->position;
  // Added up, because several moves may merge in one frame: x going 10, 14, 20 gives a delta of
  // 10.
  t->deltaPosition += to - t->position;
  t->position = to;
  if (slot == Slot::Free) {  // a merged move keeps the frame's first delta time
    t->deltaTime = static_cast<float>(now - info.lastChange);
    info.lastChange = now;
  }
  if (moving) {
    t->phase = TouchPhase::Moved;
  } else {
    // The ended touch stays in the list for the rest of this frame so that queries can see it; the
    // next StartFrame removes it.
    t->phase = e.phase;
    if (e.phase == TouchPhase::Ended) {  // a cancelled touch is no tap
      lastTapTime_ = now;
      lastTapPosition_ = t->position;
      lastTapCount_ = t->tapCount;
    }
  }
  slot = Slot::Changed;
  if (simulateMouseWithTouches && info.primary) {
    mousePosition_ = t->position;
    if (!moving) SetButton(0, false);
  }
  return true;
}

}  // namespace engine
