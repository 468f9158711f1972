#pragma once
#include <vector>

#include "ui/controls/cd_button.h"
#include "ui/controls/common_toggle.h"
#include "ui/controls/single_graphic_transition.h"

// A cool-down button whose state drives several graphics instead of its own target graphic.
class MultiImageButton : public CDButton {
  ENGINE_OBJECT(MultiImageButton, CDButton)

  void Fields(engine::FieldVisitor& v) override {
    Super::Fields(v);
    v("multiTransition", multiTransition);
  }
  std::vector<SingleGrahicTransititon> multiTransition;

 protected:
  void DoStateTransition(engine::SelectionState state, bool instant) override {
    ApplyMultiTransition(*this, multiTransition, state, instant);
  }
};

// A toggle whose state drives several graphics instead of its own target graphic.
class MultiImageToggle : public CommonToggle {
  ENGINE_OBJECT(MultiImageToggle, CommonToggle)

  void Fields(engine::FieldVisitor& v) override {
    Super::Fields(v);
    v("multiTransition", multiTransition);
  }
  std::vector<SingleGrahicTransititon> multiTransition;

 protected:
  void DoStateTransition(engine::SelectionState state, bool instant) override {
    ApplyMultiTransition(*this, multiTransition, state, instant);
  }
};
