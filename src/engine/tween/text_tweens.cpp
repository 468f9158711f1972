/*
 * Builds a typing tween whose getter and setter hold the raw label pointer, so the label is also
 * set as the target; a null label gives a dead tween before either is made.
 */
#include "engine/tween/text_tweens.h"

#include <utility>

#include "engine/tween/tweens.h"
#include "engine/ui/text/text.h"

namespace engine {
namespace Tweens {

std::shared_ptr<TextTypeTween> Type(Text* label, std::string text, float duration) {
  if (!label) return TweenSystem::CreateDead<TextTypeTween>("Tweens::Type: the label is null");
  auto t = System().Create<TextTypeTween>();
  t->Init([label] { return label->text(); }, [label](const std::string& s) { label->set_text(s); },
          std::move(text), duration);
  t->SetTarget(label);
  return t;
}

}  // namespace Tweens
}  // namespace engine
