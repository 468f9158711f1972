#pragma once
#include <string>

#include "framework/core/h_action.h"

// What the reward dispatch calls in parts still being built: the score board's revive and the
// music shop's entry type. Each part sets its hook when it exists; until then the revive is
// logged and not granted, and the entry type reads 0. Per world.
namespace reward_links {

struct Links {
  H_Action<std::string> revive;       // Scoreboard.Revive(source)
  H_ActionR<int> musicShopEnterType;  // GameCore_V11.MusicShopEnterType
};
Links& Get();

void Revive(const std::string& source);
int MusicShopEnterType();

}  // namespace reward_links
