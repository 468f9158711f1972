/*
 * Builds a song's lane positions and snaps an x to the closest of them.
 */
#include "run/core/lane_table.h"

#include <cstddef>

std::vector<float> LaneTable::Build(float posStartX, float posEndX, int trackCounts) {
  std::vector<float> lanes{posStartX};
  // From -2 to 2 with 5 lanes this adds -1, 0 and 1. With two lanes or fewer the loop does not
  // run, so the division by trackCounts - 1 does not meet a zero.
  for (int i = 1; i <= trackCounts - 2; ++i)
    lanes.push_back(posStartX + (posEndX - posStartX) / static_cast<float>(trackCounts - 1) *
                                    static_cast<float>(i));
  lanes.push_back(posEndX);
  return lanes;
}

// The lanes must ascend: the end checks and the interval search rely on it.
float LaneTable::Nearest(const std::vector<float>& lanes, float x) {
  if (lanes.empty()) return 0;
  if (x >= lanes.back()) return lanes.back();
  if (x < lanes.front()) return lanes.front();
  for (std::size_t i = 0; i + 1 < lanes.size(); ++i) {
    const float left = lanes[i], right = lanes[i + 1];
    if (x >= left && x < right) return x - left < right - x ? left : right;
  }
  return lanes.back();
}
