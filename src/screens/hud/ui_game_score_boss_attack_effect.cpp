#include "screens/hud/ui_game_score_boss_attack_effect.h"

#include "framework/core/world_local.h"

ENGINE_REGISTER(UI_GameScore_BossAttackEffect);

namespace {
struct BossAttackEffectSlot {
  engine::Ref<UI_GameScore_BossAttackEffect> instance;
};
}  // namespace

UI_GameScore_BossAttackEffect* UI_GameScore_BossAttackEffect::Instance() {
  return framework::WorldLocal<BossAttackEffectSlot>().instance.get();
}

void UI_GameScore_BossAttackEffect::Awake() {
  framework::WorldLocal<BossAttackEffectSlot>().instance = this;
  gameObject()->SetActive(false);
}
