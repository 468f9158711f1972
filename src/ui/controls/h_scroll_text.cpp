/*
 * Sets a label's text and, if it overflows the frame, runs a one-time scroll as a coroutine.
 * SetText stops the previous run before it touches the label, and Scroll clears handle when it
 * ends, so a set handle stands for a run that may still need stopping. The coroutine checks self
 * after each wait, as the component may be gone by then.
 */
#include "ui/controls/h_scroll_text.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "framework/tasks/game_tools.h"

ENGINE_REGISTER(HScrollText);

void HScrollText::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("idleTime", idleTime);
  v("rollSpeed", rollSpeed);
  v("text", text);
}

void HScrollText::Awake() { thisRect = dynamic_cast<engine::RectTransform*>(transform()); }

void HScrollText::StopScroll() {
  if (handle) GameTools::StopToolCoroutine(handle);
  handle = engine::Coroutine();
}

float HScrollText::FrameWidth() const {
  engine::RectTransform* frame = thisRect.get();
  return frame ? frame->rect().width : 0.0f;
}

void HScrollText::SetText(const std::string& value) {
  StopScroll();
  engine::RichTextLabel* label = text.get();
  engine::RectTransform* labelRect = label ? label->rectTransform() : nullptr;
  if (!labelRect) {
    engine::Log::Error("HScrollText: no label to show the text", this);
    return;
  }
  label->set_text(value);
  const float width = label->preferredWidth();
  labelRect->set_anchoredPosition({0, 0});
  const float frameWidth = FrameWidth();
  if (width <= frameWidth) {
    labelRect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, frameWidth);
    return;
  }
  labelRect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
  handle = GameTools::StartToolCoroutine(Scroll(engine::Ref<HScrollText>(this), width));
  // A routine that ended within the start call cleared handle before this assignment, so the
  // finished handle is dropped here.
  if (handle.IsDone()) handle = engine::Coroutine();
}

engine::Routine HScrollText::Scroll(engine::Ref<HScrollText> self, float width) {
  engine::WaitForSeconds idle(self->idleTime);
  co_await idle;
  if (!self) co_return;
  // Measured after the wait, so a frame resized meanwhile counts; if the text now fits, duration
  // is not positive and the loop is skipped.
  const float offset = width - self->FrameWidth();
  if (!(self->rollSpeed > 0)) {
    // A speed of 0 would never arrive; the text stays at its start.
    engine::Log::Error("HScrollText: rollSpeed must be above 0 to scroll", self.get());
    self->handle = engine::Coroutine();
    co_return;
  }
  // A text 300 wide in a frame of 200 has an offset of 100, which takes 5 seconds at speed 20.
  const float duration = offset / self->rollSpeed;
  float elapsed = 0;
  while (elapsed < duration) {
    // Time is added before placing, so the last pass clamps to 1 and ends on -offset.
    elapsed += engine::Time::deltaTime();
    engine::RichTextLabel* label = self->text.get();
    engine::RectTransform* labelRect = label ? label->rectTransform() : nullptr;
    if (!labelRect) break;
    labelRect->set_anchoredPosition({-offset * std::clamp(elapsed / duration, 0.0f, 1.0f), 0});
    engine::NextFrame next;
    co_await next;
    if (!self) co_return;
  }
  self->handle = engine::Coroutine();
}
