#pragma once
#include <vector>

// The lanes of a song: x positions from its start x to its end x.
struct LaneTable {
  // posStartX, the trackCounts - 2 evenly spaced inner lanes, then posEndX (always at least
  // the two ends, also for a song of one lane).
  static std::vector<float> Build(float posStartX, float posEndX, int trackCounts);
  // The lane nearest x (the right one on a tie); beyond either end that end; 0 with no lanes.
  static float Nearest(const std::vector<float>& lanes, float x);
};
