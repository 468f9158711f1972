/*
 * Puts the current language's sprite into the first texture-sheet slot of a particle system found
 * at Start.
 */
#include "framework/data/localzation_pr_sprite.h"

#include "engine/scene/game_object.h"
#include "run/flow/h_game_manager.h"

ENGINE_REGISTER(LocalzationPrSprite);

void LocalzationPrSprite::FetchTarget() { pr = gameObject()->GetComponent<engine::ParticleSystem>(); }

void LocalzationPrSprite::Apply() {
  engine::ParticleSystem* system = pr.get();
  if (!system) return;
  auto& sheet = system->textureSheetAnimation();
  engine::Sprite* sprite = HGameManager::GetSpirte(key);
  // A sheet without a sprite slot gets one.
  if (sheet.spriteCount() == 0) {
    // A null sprite adds no slot, whereas an existing slot is set even to null.
    if (sprite) sheet.AddSprite(sprite);
    return;
  }
  sheet.SetSprite(0, sprite);
}
