/*
 * Keeps a per-world manager that maps collider object ids to placed points. ShowPoint enters a
 * point and HidePoint takes it out, parking the emptied map node for a later ShowPoint.
 */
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
  // A newer manager may have woken already; its registration is left alone.
  if (Statics().instance.get() == this) Statics().instance = nullptr;
}

void PlayerManager::ShowPoint(int instanceID, PointInstance* point) {
  if (auto found = allShowPoint.find(instanceID); found != allShowPoint.end()) {
    found->second = point;
    return;
  }
  if (spareNodes_.empty()) {
    allShowPoint.emplace(instanceID, point);
    return;
  }
  auto node = std::move(spareNodes_.back());
  spareNodes_.pop_back();
  // A node's key can be changed while it is outside the map.
  node.key() = instanceID;
  node.mapped() = point;
  allShowPoint.insert(std::move(node));
}

void PlayerManager::HidePoint(int instanceID, const PointInstance* point) {
  auto found = allShowPoint.find(instanceID);
  // The id may have passed to another point since; that entry stays.
  if (found == allShowPoint.end() || found->second != point) return;
  spareNodes_.push_back(allShowPoint.extract(found));
}
