/*
 * Turns a held pointer into start, repeat and end events. OnPointerDown hooks intervalUpdate into
 * the shared per-frame tick, and OnPointerUp or OnDisable unhooks it; in between, pressTime counts
 * up past the start delay and pressIntervalTimer then counts down between repeats. inPress marks
 * that the start event was raised.
 */
#include "ui/controls/press_button.h"

#include "engine/time/time.h"
#include "framework/tasks/game_tools.h"

ENGINE_REGISTER(PressButton);

void PressButton::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("m_startInokeTime", m_startInokeTime);
  v("m_interval", m_interval);
  v("m_onPressStart", m_onPressStart);
  v("m_onPress", m_onPress);
  v("m_onPressEnd", m_onPressEnd);
}

void PressButton::OnDisable() {
  // A hold does not survive a disable: no end event, and the next press starts afresh.
  Unsubscribe();
  isDown = false;
  exited = false;
  isPressInoved = false;
  inPress = false;
  pressTime = 0;
  pressIntervalTimer = 0;
  Button::OnDisable();
}

void PressButton::OnDestroy() { Unsubscribe(); }

void PressButton::OnPointerDown(engine::PointerEventData& e) {
  isDown = true;
  Subscribe();
  if (!interactable()) return;
  Button::OnPointerDown(e);
  isPressInoved = false;
  inPress = false;
  pressIntervalTimer = 0;
  pressTime = 0;
}

void PressButton::OnPointerUp(engine::PointerEventData& e) {
  isDown = false;
  // Comes before the interactable check, so a button disabled during a hold still leaves the tick.
  Unsubscribe();
  if (!interactable()) return;
  Button::OnPointerUp(e);
  // inPress stays set after the release so that a click arriving next is still swallowed; the next
  // press clears it.
  if (inPress) m_onPressEnd.Invoke();
}

void PressButton::OnPointerEnter(engine::PointerEventData& e) {
  if (!interactable()) return;
  Button::OnPointerEnter(e);
  exited = false;
}

void PressButton::OnPointerExit(engine::PointerEventData& e) {
  if (!interactable()) return;
  Button::OnPointerExit(e);
  exited = true;
}

void PressButton::OnPointerClick(engine::PointerEventData& e) {
  if (interactable() && !inPress) Button::OnPointerClick(e);
}

void PressButton::intervalUpdate() {
  // Leaving the button pauses the hold: the timers keep their values and go on when the pointer
  // returns.
  if (!isDown || exited) return;
  const float dt = engine::Time::deltaTime();
  if (pressTime <= m_startInokeTime) {
    pressTime += dt;
    return;
  }
  if (pressIntervalTimer <= 0) {
    if (!isPressInoved) {
      isPressInoved = true;
      inPress = true;
      m_onPressStart.Invoke();
    }
    // Restarts from the full interval, so a tick raises at most one repeat: an interval of 0.05 at
    // 0.1 s a frame gives one per frame.
    pressIntervalTimer = m_interval;
    m_onPress.Invoke();
  }
  pressIntervalTimer -= dt;
}

void PressButton::Subscribe() {
  if (subscribed_) return;
  GameTools::toolsUpdate() += H_Action<>(this, &PressButton::intervalUpdate);
  subscribed_ = true;
}

void PressButton::Unsubscribe() {
  if (!subscribed_) return;
  GameTools::toolsUpdate() -= H_Action<>(this, &PressButton::intervalUpdate);
  subscribed_ = false;
}
