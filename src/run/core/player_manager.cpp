#include "run/core/player_manager.h"

#include "framework/core/world_local.h"

ENGINE_REGISTER(PlayerManager);

namespace {
struct PlayerManagerStatics {
  engine::Ref<PlayerManager> instance;
};
PlayerManagerStatics& Statics() { return framework::WorldLocal<PlayerManagerStatics>(); }
}  // namespace

PlayerManager* PlayerManager::Instance() { return Statics().instance.get(); }

void PlayerManager::Awake() { Statics().instance = this; }

void PlayerManager::OnDestroy() {
  if (Statics().instance.get() == this) Statics().instance = nullptr;
}
