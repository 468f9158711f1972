/*
 * Finds the image when Start runs and hands it the current language's sprite on Refresh, skipping
 * an absent image.
 */
#include "framework/data/localzation_image.h"

#include "engine/scene/game_object.h"
#include "run/flow/h_game_manager.h"

ENGINE_REGISTER(LocalzationImage);

void LocalzationImage::FetchTarget() { image = gameObject()->GetComponent<engine::Image>(); }

void LocalzationImage::Apply() {
  if (engine::Image* target = image.get()) target->set_overrideSprite(HGameManager::GetSpirte(key));
}
