/*
 * Keeps one installed finish-line link per world and hands out the world's own default object
 * whenever none is installed, so callers get a usable reference.
 */
#include "run/map/map_links.h"

#include "framework/core/world_local.h"

namespace map_links {

namespace {
struct Installed {
  Finishline defaultFinishline;
  Finishline* finishline = nullptr;
};
Installed& State() { return framework::WorldLocal<Installed>(); }
}  // namespace

Finishline& Links::finishline() { return State().finishline ? *State().finishline : State().defaultFinishline; }
void Links::set_finishline(Finishline* link) { State().finishline = link; }

}  // namespace map_links
