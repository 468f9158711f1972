#pragma once
#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace message_buttons {

// Shows the labelled button with `text`, or the text-less one when `text` is empty and the
// panel has one; a part the template lacks is skipped.
void ChooseButton(engine::Button* labelled, engine::Text* label, engine::Button* textless,
                  const std::string& text);

// Sets the label when there is one.
void SetText(engine::Text* label, const std::string& text);

}  // namespace message_buttons
