#pragma once
#include <string>

// Trail ownership by fragments ("TrailS_" + index in the car-info record) and the trail in use.
class TrailManager {
 public:
  TrailManager() = delete;
  static std::string trailKey(int id) { return "TrailS_" + std::to_string(id); }
  static int GetRealFragmentCount(int id);
  static int AddCount(int id, int addCount);
  // "Use_Trail", then "DefaultTrail" = id, written.
  static void ApplyTrail(int id, const std::string& useType);
};
