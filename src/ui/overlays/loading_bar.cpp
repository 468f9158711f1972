/*
 * Draws one progress value on a bar's fill, pointer and label. Show first stops the tweens kept
 * from the previous call, then either starts new ones or writes the end state directly, and sets
 * the label at once in both cases. Missing parts are skipped there, while CheckLoadingBarParts
 * reports them by name.
 */
#include "ui/overlays/loading_bar.h"

#include "engine/tween/ui_tweens.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text.h"
#include "framework/core/dbg_manager.h"

namespace overlays {

std::string LoadingText(float value) {
  const float percent = value * 100.0f;
  return std::to_string(static_cast<int>(percent)) + "%";
}

void LoadingBarMotion::Stop() {
  if (fill_ && fill_->IsActive()) fill_->Kill(false);
  if (pointer_ && pointer_->IsActive()) pointer_->Kill(false);
  fill_.reset();
  pointer_.reset();
}

void LoadingBarMotion::Show(const LoadingBarParts& parts, float value) {
  Stop();
  const float travel = parts.background ? parts.background->rect().width : 0.0f;
  // The pointer's x runs along the background's width: 400 wide at 0.25 gives 100. Without a
  // background the travel is 0, so the pointer goes to x 0.
  const float pointerX = travel * value;
  // Without a progress image this is false, so the pointer snaps instead of gliding alone.
  const bool rises = parts.progress && value > parts.progress->fillAmount();
  if (rises) {
    fill_ = engine::Tweens::Fill(parts.progress, value, kRiseSeconds);
    if (parts.pointer) pointer_ = engine::Tweens::AnchorPosX(parts.pointer, pointerX, kRiseSeconds);
  } else {
    if (parts.progress) parts.progress->set_fillAmount(value);
    if (parts.pointer) {
      engine::Vector2 at = parts.pointer->anchoredPosition();
      at.x = pointerX;
      parts.pointer->set_anchoredPosition(at);
    }
  }
  if (parts.label) parts.label->set_text(LoadingText(value));
}

bool CheckLoadingBarParts(const LoadingBarParts& parts, const std::string& owner) {
  std::string missing;
  auto note = [&missing](const void* part, const char* name) {
    if (part) return;
    if (!missing.empty()) missing += ", ";
    missing += name;
  };
  note(parts.progress, "Progress");
  note(parts.label, "progressText");
  note(parts.background, "backgroud");
  note(parts.pointer, "pointer");
  if (missing.empty()) return true;
  DbgManager::LogError(owner + ": the loading bar has no " + missing);
  return false;
}

}  // namespace overlays
