#include "run/core/point_links.h"

#include "framework/core/world_local.h"

namespace point_links {

namespace {
struct Installed {
  Score defaultScore;
  Player defaultPlayer;
  Score* score = nullptr;
  Player* player = nullptr;
};
Installed& State() { return framework::WorldLocal<Installed>(); }
}  // namespace

Score& Links::score() { return State().score ? *State().score : State().defaultScore; }
void Links::set_score(Score* link) { State().score = link; }
Player& Links::player() { return State().player ? *State().player : State().defaultPlayer; }
void Links::set_player(Player* link) { State().player = link; }

}  // namespace point_links
