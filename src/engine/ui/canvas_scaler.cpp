/*
 * Derives a scale factor from the scaler's settings and the screen size and writes it to the
 * canvas on the same object. Setters store their value and call Handle(), which does nothing while
 * the scaler is inactive; OnEnable() then applies whatever was stored.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/app/screen.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_registry.h"

namespace engine {

ENGINE_REGISTER(CanvasScaler);

void CanvasScaler::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("uiScaleMode", uiScaleMode_);
  v("referenceResolution", referenceResolution_);
  v("screenMatchMode", screenMatchMode_);
  v("matchWidthOrHeight", matchWidthOrHeight_);
  v("scaleFactor", scaleFactor_);
  v("referencePixelsPerUnit", referencePixelsPerUnit_);
}

void CanvasScaler::OnEnable() {
  UIRegistry::Get().scalers.Add(this);
  Handle();
}

void CanvasScaler::OnDisable() {
  UIRegistry::Get().scalers.Remove(this);
  // Puts back the values a Canvas starts with, whatever its render mode.
  if (Canvas* c = GetComponent<Canvas>()) {
    c->set_scaleFactor(1.0f);
    c->set_referencePixelsPerUnit(100.0f);
  }
}

void CanvasScaler::set_uiScaleMode(ScaleMode m) {
  uiScaleMode_ = m;
  Handle();
}
void CanvasScaler::set_referenceResolution(Vector2 r) {
  referenceResolution_ = r;
  // A new resolution deserves its own error message if it is unusable too.
  warned_ = false;
  Handle();
}
void CanvasScaler::set_screenMatchMode(ScreenMatchMode m) {
  screenMatchMode_ = m;
  Handle();
}
void CanvasScaler::set_matchWidthOrHeight(float m) {
  matchWidthOrHeight_ = Mathf::Clamp01(m);
  Handle();
}
void CanvasScaler::set_scaleFactor(float s) {
  scaleFactor_ = std::max(0.01f, s);
  Handle();
}
void CanvasScaler::set_referencePixelsPerUnit(float v) {
  referencePixelsPerUnit_ = v;
  Handle();
}

float CanvasScaler::ComputeScaleFactor() const {
  // Fields() exposes the member directly, bypassing the setter's minimum of 0.01, so zero or less
  // is caught here.
  if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  float rw = referenceResolution_.x, rh = referenceResolution_.y;
  // Written as negated comparisons so that NaN is rejected as well; the ratios and logarithms
  // below need positive numbers.
  if (!(rw > 0) || !(rh > 0) || !(sw > 0) || !(sh > 0)) {
    if (!warned_) {
      Log::Error("CanvasScaler: the reference resolution and the screen must be positive; "
                 "using a scale of 1", this);
      warned_ = true;
    }
    return 1.0f;
  }
  // For a 1600x600 screen and an 800x600 reference the ratios are 2 and 1: Expand gives 1 and
  // Shrink gives 2.
  switch (screenMatchMode_) {
    case ScreenMatchMode::Expand:
      return std::min(sw / rw, sh / rh);
    case ScreenMatchMode::Shrink:
      return std::max(sw / rw, sh / rh);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // With the same ratios the logarithms are 1 and 0; a match of 0.5 blends them to 0.5, and
      // 2^0.5 is about 1.41.
      float logW = std::log2(sw / rw), logH = std::log2(sh / rh);
      float blended = Mathf::Lerp(logW, logH, matchWidthOrHeight_);
      return std::pow(2.0f, blended);
    }
  }
}

void CanvasScaler::Handle() {
  if (!isActiveAndEnabled()) return;
  Canvas* canvas = GetComponent<Canvas>();
  // Nested and world-space canvases keep the factor they have.
  if (!canvas || !canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace) return;
  canvas->set_referencePixelsPerUnit(referencePixelsPerUnit_);
  canvas->set_scaleFactor(ComputeScaleFactor());
}

}  // namespace engine
