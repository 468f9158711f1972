#pragma once
#include <memory>
#include <string>

#include "engine/tween/text_type_tween.h"

namespace engine {

class Text;

namespace Tweens {

// Types `text` into the label over `duration` seconds; targets the label.
std::shared_ptr<TextTypeTween> Type(Text* label, std::string text, float duration);

}  // namespace Tweens
}  // namespace engine
