#pragma once
#include <string>

#include "engine/tween/tween.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace overlays {

// The label of a loading bar: the whole percent of `value`, truncated, then "%". The product is
// taken in single precision, so 0.01 reads "1%" and 0.29 reads "29%".
std::string LoadingText(float value);

// The parts of one loading bar and the tweens it has running. Any part may be missing (a
// broken template); what is there still follows the reports.
struct LoadingBarParts {
  engine::Image* progress = nullptr;
  engine::Text* label = nullptr;
  engine::RectTransform* background = nullptr;
  engine::RectTransform* pointer = nullptr;
};

class LoadingBarMotion {
 public:
  // Moves the bar to `value`: a fall (or no change) snaps, a rise takes 0.5 s. A move still
  // running from an earlier report is stopped first, so bar, pointer and label end on the
  // same value.
  void Show(const LoadingBarParts& parts, float value);
  void Stop();

  static constexpr float kRiseSeconds = 0.5f;

 private:
  engine::TweenPtr fill_;
  engine::TweenPtr pointer_;
};

// Logs (once per call) which parts a bar's template lacks; true when it has them all.
bool CheckLoadingBarParts(const LoadingBarParts& parts, const std::string& owner);

}  // namespace overlays
