#pragma once
#include <memory>
#include <string>

#include "framework/core/h_action.h"
#include "progression/songs/song_item.h"

// What the reward dispatch calls in parts still being built: the score board's revive, the game
// flow's re-entry into a song and the music shop's entry type. Each part sets its hook when it
// exists; until then the defaults log the call and grant nothing. Per world.
namespace reward_links {

struct Links {
  H_Action<std::string> revive;                             // Scoreboard.Revive(source)
  H_Action<std::shared_ptr<SongItem>> startPlayGameNormal;  // HGameManager.StartPlayGame_Normal
  H_ActionR<int> musicShopEnterType;                        // GameCore_V11.MusicShopEnterType
};
Links& Get();

void Revive(const std::string& source);
void StartPlayGame_Normal(std::shared_ptr<SongItem> song);
int MusicShopEnterType();

}  // namespace reward_links
