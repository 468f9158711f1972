#pragma once
#include "engine/ui/text/text.h"
#include "framework/data/localized_component.h"

// Sets the label on its object to the text of `key` (empty when the language has none).
class LocalzationText : public LocalizedComponent {
  ENGINE_OBJECT(LocalzationText, LocalizedComponent)

  engine::Ref<engine::Text> text;

 protected:
  void FetchTarget() override;
  void Apply() override;
};
