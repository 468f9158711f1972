/*
 * Applies one selection state of a control to a list of extra graphics. Each entry supplies its
 * own colours and sprites, while the control decides whether sprites are swapped or colours are
 * faded, and how fast. No state is kept between calls, so the caller passes the state each time.
 */
#include "ui/controls/single_graphic_transition.h"

#include "engine/scene/game_object.h"
#include "engine/ui/graphics/image.h"

namespace {
struct Look {
  engine::Color color;
  engine::Sprite* sprite = nullptr;
};

Look LookFor(const SingleGrahicTransititon& entry, engine::SelectionState state) {
  const engine::ColorBlock& c = entry.colors;
  const engine::SpriteState& s = entry.spriteState;
  switch (state) {
    // Normal carries a null sprite, which replaces the override that an earlier state put on the
    // image.
    case engine::SelectionState::Normal: return {c.normalColor, nullptr};
    case engine::SelectionState::Highlighted: return {c.highlightedColor, s.highlightedSprite.get()};
    case engine::SelectionState::Pressed: return {c.pressedColor, s.pressedSprite.get()};
    case engine::SelectionState::Selected: return {c.selectedColor, s.selectedSprite.get()};
    case engine::SelectionState::Disabled: return {c.disabledColor, s.disabledSprite.get()};
  }
  return {c.normalColor, nullptr};
}
}  // namespace

void ApplyMultiTransition(const engine::Selectable& control, const std::vector<SingleGrahicTransititon>& entries,
                          engine::SelectionState state, bool instant) {
  if (!control.gameObject()->activeInHierarchy()) return;
  for (const SingleGrahicTransititon& entry : entries) {
    engine::Graphic* target = entry.TargetGrahhics.get();
    if (!target) continue;
    const Look look = LookFor(entry, state);
    switch (control.transition()) {
      case engine::Transition::SpriteSwap:
        // Only an Image has an override sprite; a target of another graphic type is left as it is.
        if (auto* image = dynamic_cast<engine::Image*>(target)) image->set_overrideSprite(look.sprite);
        break;
      case engine::Transition::ColorTint:
        // An instant change is the same fade with a duration of 0 seconds.
        target->CrossFadeColor(look.color * control.colors().colorMultiplier,
                               instant ? 0.0f : control.colors().fadeDuration, true, true);
        break;
      default:
        break;
    }
  }
}
