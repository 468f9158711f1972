/*
 * Keeps, per world, the pointers through which the run core reaches its other parts. Getters look
 * the pointer up on each call, so an install or removal counts from the next call on. A null
 * pointer yields the do-nothing default, except for the finish line, whose null is passed on to
 * the caller.
 */
#include "run/core/run_core_links.h"

#include "framework/core/world_local.h"

namespace run_links {

namespace {
struct Installed {
  // The defaults share the struct with the pointers, so the getters can hand out references to
  // them.
  Map defaultMap;
  Points defaultPoints;
  Flow defaultFlow;
  Haptics defaultHaptics;

  Map* map = nullptr;
  Finishline* finishline = nullptr;
  Points* points = nullptr;
  Flow* flow = nullptr;
  Haptics* haptics = nullptr;
};
Installed& State() { return framework::WorldLocal<Installed>(); }
}  // namespace

Map& Links::map() { return State().map ? *State().map : State().defaultMap; }
void Links::set_map(Map* link) { State().map = link; }
Finishline* Links::finishline() { return State().finishline; }
void Links::set_finishline(Finishline* link) { State().finishline = link; }
Points& Links::points() { return State().points ? *State().points : State().defaultPoints; }
void Links::set_points(Points* link) { State().points = link; }
Flow& Links::flow() { return State().flow ? *State().flow : State().defaultFlow; }
void Links::set_flow(Flow* link) { State().flow = link; }
Haptics& Links::haptics() { return State().haptics ? *State().haptics : State().defaultHaptics; }
void Links::set_haptics(Haptics* link) { State().haptics = link; }

}  // namespace run_links
