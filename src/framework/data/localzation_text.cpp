/*
 * Finds the label at Start and rewrites its text on Refresh, so a missing entry clears the
 * previous language's text.
 */
#include "framework/data/localzation_text.h"

#include "engine/scene/game_object.h"
#include "run/flow/h_game_manager.h"

ENGINE_REGISTER(LocalzationText);

void LocalzationText::FetchTarget() { text = gameObject()->GetComponent<engine::Text>(); }

void LocalzationText::Apply() {
  if (engine::Text* label = text.get()) label->set_text(HGameManager::GetString(key).value_or(""));
}
