#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

// Types a string out over its duration, one character (UTF-8 code point) at a time.
// Relative appends to the text found at the start instead of replacing it; speed-based
// reads the duration as characters per second. Markup is typed like any other text.
class TextTypeTween : public Tween {
 public:
  using Getter = std::function<std::string()>;
  using Setter = std::function<void(const std::string&)>;

  void Init(Getter getter, Setter setter, std::string text, float duration);

 protected:
  bool Startup() override;
  void Apply(double eased, int loop, Drive drive) override;
  void ResetForReuse() override;

 private:
  Getter getter_;
  Setter setter_;
  std::string text_;
  std::string prefix_;
  std::vector<size_t> ends_;  // byte length after each character; ends_[0] = 0
  size_t shown_ = static_cast<size_t>(-1);
};

}  // namespace engine
