/*
 * Switches between the two forms of one button by toggling their game objects, and writes label
 * texts only to labels that are alive.
 */
#include "ui/dialogs/message_buttons.h"

#include "engine/scene/game_object.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"

namespace message_buttons {
namespace {
void SetButtonActive(engine::Button* button, bool active) {
  if (engine::IsAlive(button)) button->gameObject()->SetActive(active);
}
}  // namespace

void ChooseButton(engine::Button* labelled, engine::Text* label, engine::Button* textless,
                  const std::string& text) {
  // An empty text without a live text-less button falls through, so the labelled button is shown
  // with an empty label.
  if (text.empty() && engine::IsAlive(textless)) {
    SetButtonActive(labelled, false);
    SetButtonActive(textless, true);
    return;
  }
  SetButtonActive(labelled, true);
  SetButtonActive(textless, false);
  SetText(label, text);
}

void SetText(engine::Text* label, const std::string& text) {
  if (engine::IsAlive(label)) label->set_text(text);
}

}  // namespace message_buttons
