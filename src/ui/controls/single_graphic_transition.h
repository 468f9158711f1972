#pragma once
#include <vector>

#include "engine/core/fields.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/widgets/color_block.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/sprite_state.h"

// One extra graphic that follows a control's state.
struct SingleGrahicTransititon {
  engine::Ref<engine::Graphic> TargetGrahhics;
  engine::Transition transition = engine::Transition::ColorTint;
  engine::ColorBlock colors;
  engine::SpriteState spriteState;
  void Fields(engine::FieldVisitor& v) {
    v("TargetGrahhics", TargetGrahhics);
    v("transition", transition);
    v("colors", colors);
    v("spriteState", spriteState);
  }
};

// Shows `state` on every listed graphic, with the control's own transition kind, colour
// multiplier and fade duration. A selected control shows each entry's selected look.
void ApplyMultiTransition(const engine::Selectable& control, const std::vector<SingleGrahicTransititon>& entries,
                          engine::SelectionState state, bool instant);
