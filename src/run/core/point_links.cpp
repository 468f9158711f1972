/*
 * Keeps one player link per world and hands out the do-nothing default while none is installed, so
 * callers need no null check.
 */
#include "run/core/point_links.h"

#include "framework/core/world_local.h"

namespace point_links {

namespace {
struct Installed {
  Player defaultPlayer;
  Player* player = nullptr;
};
Installed& State() { return framework::WorldLocal<Installed>(); }
}  // namespace

Player& Links::player() { return State().player ? *State().player : State().defaultPlayer; }
void Links::set_player(Player* link) { State().player = link; }

}  // namespace point_links
