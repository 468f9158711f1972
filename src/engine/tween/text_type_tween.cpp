/*
 * Types a string by writing prefixes of it through the setter. Startup records where each
 * character ends, and Apply turns progress into a character count and writes only when that count
 * changes.
 */
#include "engine/tween/text_type_tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine {

void TextTypeTween::Init(Getter getter, Setter setter, std::string text, float duration) {
  getter_ = std::move(getter);
  setter_ = std::move(setter);
  text_ = std::move(text);
  SetRawDuration(duration);
}

bool TextTypeTween::Startup() {
  if (!getter_ || !setter_) {
    Log::Error("A typing tween needs both a getter and a setter");
    return false;
  }
  if (isFrom()) Log::Warning("From has no meaning for typing text; ignored");
  prefix_ = isRelative() ? getter_() : std::string();
  // The leading 0 stands for nothing typed. A one-byte letter followed by a two-byte one gives 0,
  // 1, 3; an empty text leaves just the 0.
  ends_.assign(1, 0);
  for (size_t i = 0; i < text_.size(); ++i) {
    // Continuation bytes (10xxxxxx) belong to the character before them.
    if (i + 1 == text_.size() || (static_cast<unsigned char>(text_[i + 1]) & 0xC0) != 0x80)
      ends_.push_back(i + 1);
  }
  // No real count equals this value, so the first Apply writes even when it shows zero characters.
  shown_ = static_cast<size_t>(-1);
  if (isSpeedBased()) SetDurationFromDistance(static_cast<double>(ends_.size() - 1));
  return true;
}

void TextTypeTween::Apply(double eased, int, Drive) {
  const size_t count = ends_.size() - 1;
  // Rounds to the nearest count: with 4 characters, progress 0.375 gives 1.5 and already shows the
  // second.
  double at = std::round(std::clamp(eased, 0.0, 1.0) * static_cast<double>(count));
  size_t shown = std::min(count, static_cast<size_t>(at));
  if (shown == shown_) return;  // no change, no relayout
  shown_ = shown;
  setter_(prefix_ + text_.substr(0, ends_[shown]));
}

void TextTypeTween::ResetForReuse() {
  Tween::ResetForReuse();
  getter_ = nullptr;
  setter_ = nullptr;
  text_.clear();
  prefix_.clear();
  ends_.clear();
  shown_ = static_cast<size_t>(-1);
}

}  // namespace engine
