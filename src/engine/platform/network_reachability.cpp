/*
 * Stores one reachability value per world; the setter replaces it and the getter reads it back,
 * with the local area network as the value until something is set.
 */
#include "engine/platform/network_reachability.h"

#include "engine/scene/world.h"
#include "engine/scene/world_system.h"

namespace engine {
namespace {
struct Reachability : WorldSystem {
  NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork;
};
}  // namespace

NetworkReachability DeviceNetwork::internetReachability() {
  return World::Current().System<Reachability>().value;
}
void DeviceNetwork::set_internetReachability(NetworkReachability value) {
  World::Current().System<Reachability>().value = value;
}

}  // namespace engine
