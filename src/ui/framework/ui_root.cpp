/*
 * Chooses whether the canvas follows the screen's width, its height or a blend of both. Waking
 * caches the scaler and runs UpdateScreen, which passes the reference and screen sizes to the pure
 * function MatchFor and writes the answer back. A later change of screen size needs another
 * UpdateScreen call.
 */
#include "ui/framework/ui_root.h"

#include <cmath>

#include "engine/app/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/dbg_manager.h"

ENGINE_REGISTER(UIRoot_);

void UIRoot_::Awake() {
  scaler = GetComponent<engine::CanvasScaler>();
  UpdateScreen();
}

std::optional<float> UIRoot_::MatchFor(engine::Vector2 referenceResolution, int screenWidth,
                                       int screenHeight) {
  // The negated comparisons also turn away NaN, which a plain <= 0 test would let through.
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || screenWidth <= 0 ||
      screenHeight <= 0)
    return std::nullopt;
  const float reference = referenceResolution.y / referenceResolution.x;
  const float screen = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
  if (reference < screen) return 0.0f;
  // Reached only when the screen's ratio is not above the reference's. For a 1920x1080 reference
  // (0.5625), a 2160x1080 screen (0.5) is 0.0625 off and gives 0.5, while 2400x1080 (0.45) is
  // 0.1125 off and gives 1.
  if (std::fabs(static_cast<double>(screen) - static_cast<double>(reference)) < 0.1) return 0.5f;
  return 1.0f;
}

void UIRoot_::UpdateScreen() {
  engine::CanvasScaler* canvasScaler = scaler.get();
  if (!canvasScaler) {
    DbgManager::LogError("_UIRoot on " + name() + " has no CanvasScaler on its object", this);
    return;
  }
  const engine::Vector2 reference = canvasScaler->referenceResolution();
  const int width = engine::Screen::width(), height = engine::Screen::height();
  std::optional<float> match = MatchFor(reference, width, height);
  if (!match) {
    // The scaler keeps its own value rather than a ratio divided by zero.
    DbgManager::LogError("_UIRoot on " + name() + ": reference resolution " +
                             std::to_string(reference.x) + "x" + std::to_string(reference.y) +
                             " or screen " + std::to_string(width) + "x" + std::to_string(height) +
                             " is not positive; matchWidthOrHeight stays " +
                             std::to_string(canvasScaler->matchWidthOrHeight()),
                         this);
    return;
  }
  canvasScaler->set_matchWidthOrHeight(*match);
}

engine::RectTransform* UIRoot_::RootRectAbove(const engine::Component& component) {
  UIRoot_* root = component.GetComponentInParent<UIRoot_>(true);
  return root ? dynamic_cast<engine::RectTransform*>(root->transform()) : nullptr;
}
