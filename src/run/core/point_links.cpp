#include "run/core/point_links.h"

#include "framework/core/world_local.h"

namespace point_links {

namespace {
struct Installed {
  Score defaultScore;
  Score* score = nullptr;
};
Installed& State() { return framework::WorldLocal<Installed>(); }
}  // namespace

Score& Links::score() { return State().score ? *State().score : State().defaultScore; }
void Links::set_score(Score* link) { State().score = link; }

}  // namespace point_links
