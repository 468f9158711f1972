/*
 * Both calls test their hook before invoking it, so callers may run before either is set; one
 * Links object per world holds the hooks.
 */
#include "services/ads/reward_links.h"

#include "engine/core/log.h"
#include "framework/core/world_local.h"

namespace reward_links {

Links& Get() { return framework::WorldLocal<Links>(); }

void Revive(const std::string& source) {
  if (Get().revive) {
    Get().revive(source);
  } else {
    engine::Log::Warning("reward: no score board to revive from " + source);
  }
}

int MusicShopEnterType() { return Get().musicShopEnterType ? Get().musicShopEnterType() : 0; }

}  // namespace reward_links
