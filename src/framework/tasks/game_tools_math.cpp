/*
 * Takes the root of the summed squared differences: (0, 0, 0) to (3, 4, 0) gives 5.
 */
#include "framework/tasks/game_tools_math.h"

#include <cmath>

namespace framework {

float GameToolsMath::Mathf::Distance(const engine::Vector3& a, const engine::Vector3& b) {
  float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace framework
