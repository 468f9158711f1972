/*
 * Feeds a slider and its labels from the UI manager's progress event. OnProgressUpdate either sets
 * the value at once or records a start, a target and a time, which Update then works through frame
 * by frame while isSmooth is set. Activation subscribes, deactivation or destruction unsubscribes,
 * and subscribed_ makes a repeated call do nothing.
 */
#include "ui/controls/progress_bar_widget.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "ui/controls/number_format.h"
#include "ui/framework/ui_manager.h"

ENGINE_REGISTER(ProgressBarWidget);

namespace {
using ProgressCallback = H_Action<std::string, std::string, float, bool, float>;
}  // namespace

void ProgressBarWidget::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("slider", slider);
  v("value", value);
  v("valueFormath", valueFormath);
  v("mianDescription", mianDescription);
  v("minorDescription", minorDescription);
}

void ProgressBarWidget::Subscribe() {
  if (subscribed_) return;
  H_UIFramework::UIManager::OnPropressUpdate() +=
      ProgressCallback(this, &ProgressBarWidget::OnProgressUpdate);
  subscribed_ = true;
}

void ProgressBarWidget::Unsubscribe() {
  if (!subscribed_) return;
  H_UIFramework::UIManager::OnPropressUpdate() -=
      ProgressCallback(this, &ProgressBarWidget::OnProgressUpdate);
  subscribed_ = false;
}

void ProgressBarWidget::OnActiveWidget() {
  Subscribe();
  UIWidgetBase::OnActiveWidget();
}

void ProgressBarWidget::OnDeactivateWidget() {
  Unsubscribe();
  UIWidgetBase::OnDeactivateWidget();
}

void ProgressBarWidget::OnProgressUpdate(std::string mainText, std::string minorText, float target,
                                         bool smooth, float time) {
  if (engine::Text* label = mianDescription.get()) label->set_text(mainText);
  if (engine::Text* label = minorDescription.get()) label->set_text(minorText);
  // A jump also ends a smooth move in progress, as Update stops at this flag.
  isSmooth = smooth;
  engine::Slider* bar = slider.get();
  if (!smooth) {
    if (bar) bar->set_value(target);
    SetValueText();
    return;
  }
  targetTimer = time;
  targetPropress = target;
  // Starts from where the bar is now, so a new target in the middle of a move causes no leap.
  startPropress = bar ? bar->value() : 0.0f;
  tempTimer = 0;
}

void ProgressBarWidget::Update() {
  if (!isSmooth) return;
  tempTimer += engine::Time::deltaTime();
  // No time (or a paused clock over no time) means the target is reached at once.
  const float t = targetTimer > 0 ? tempTimer / targetTimer : 1.0f;
  // Going from 0.2 to 0.8 in 2 s, after 0.5 s t is 0.25 and the bar stands at 0.35.
  if (engine::Slider* bar = slider.get())
    bar->set_value(startPropress + std::clamp(t, 0.0f, 1.0f) * (targetPropress - startPropress));
  SetValueText();
  // Tested after the value is set, so the frame that passes the end still puts the bar at its
  // target.
  if (t >= 1) isSmooth = false;
}

void ProgressBarWidget::SetValueText() {
  engine::Text* label = value.get();
  engine::Slider* bar = slider.get();
  if (!label || !bar) return;
  // Reads the slider back rather than the target, so the text follows what the bar holds during a
  // move.
  std::optional<std::string> shown = FormatNumber(bar->value(), valueFormath);
  if (!shown) {
    // Update comes here each frame of a move; remembering the format keeps the log to one entry
    // until the format changes.
    if (reportedFormat_ != valueFormath) {
      engine::Log::Error("ProgressBarWidget: unknown number format '" + valueFormath + "'", this);
      reportedFormat_ = valueFormath;
    }
    shown = FormatNumber(bar->value(), "F2");
  }
  label->set_text(*shown);
}
