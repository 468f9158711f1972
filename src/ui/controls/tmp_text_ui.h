#pragma once
#include "engine/ui/text/rich_text_label.h"

// The rich-text label under the name templates use for it.
class TMPTextUI : public engine::RichTextLabel {
  ENGINE_OBJECT(TMPTextUI, engine::RichTextLabel)
};
