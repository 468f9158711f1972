/*
 * Plays the logos frame by frame once StartLogo has reset the state. Update adds the frame time,
 * sets the current logo's alpha from the curve and moves on when its time is up.
 */
#include "ui/dialogs/preload_ui_logo.h"

#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"

ENGINE_REGISTER(PreLoad_UI_Logo);

void PreLoad_UI_Logo::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("singleLogoTime", singleLogoTime);
  v("onShowLogoFinish", onShowLogoFinish);
  v("logos", logos);
  v("animationCurve", animationCurve);
}

void PreLoad_UI_Logo::RegisterMethods(engine::MethodTable& t) {
  t.Add("StartLogo", &PreLoad_UI_Logo::StartLogo);
}

void PreLoad_UI_Logo::StartLogo() {
  start = true;
  timer = 0;
  index = 0;
}

void PreLoad_UI_Logo::Update() {
  if (!start) return;
  timer += engine::Time::deltaTime();
  if (timer >= singleLogoTime) {
    SetAlpha(index, 0);
    ++index;
    // The overshoot is dropped: at 2 seconds per logo, a timer of 2.03 becomes 0, and the next
    // logo starts in this same frame at the curve's value for 0.
    timer = 0;
    if (index >= static_cast<int>(logos.size())) {
      // Cleared before the event, so that a listener may call StartLogo again.
      start = false;
      onShowLogoFinish.Invoke();
      return;
    }
  }
  // A zero or negative time shows each logo for one frame at the curve's end.
  const float t = singleLogoTime > 0 ? timer / singleLogoTime : 1.0f;
  SetAlpha(index, animationCurve.Evaluate(t));
}

void PreLoad_UI_Logo::SetAlpha(int logo, float alpha) {
  if (logo < 0 || logo >= static_cast<int>(logos.size())) return;
  if (engine::CanvasGroup* group = logos[static_cast<size_t>(logo)].get()) group->set_alpha(alpha);
}
