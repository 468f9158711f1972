#pragma once

namespace engine {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2
};

// The device's network reachability; tests and scripts switch it. Reachable over the local
// network unless told otherwise. Per world.
class DeviceNetwork {
 public:
  static NetworkReachability internetReachability();
  static void set_internetReachability(NetworkReachability value);
};

}  // namespace engine
