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

void StartPlayGame_Normal(std::shared_ptr<SongItem> song) {
  if (Get().startPlayGameNormal) {
    Get().startPlayGameNormal(std::move(song));
  } else {
    engine::Log::Warning("reward: no game flow to re-enter the song");
  }
}

int MusicShopEnterType() { return Get().musicShopEnterType ? Get().musicShopEnterType() : 0; }

}  // namespace reward_links
