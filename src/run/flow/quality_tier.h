#pragma once

// The device's quality tier, chosen from its system memory at start-up.
struct QualityTier {
  int tier = 4;           // 1 (best) to 4
  int frameRate = 45;     // target frames per second
  int qualityLevel = 0;   // the engine's quality level

  // Above 5000 MB tier 1 (60 fps, level 2), above 3000 tier 2 (60, 1), above 1000 tier 3
  // (40, 0), else tier 4 (45, 0).
  static QualityTier ForMemory(int systemMemoryMB) {
    if (systemMemoryMB > 5000) return {1, 60, 2};
    if (systemMemoryMB > 3000) return {2, 60, 1};
    if (systemMemoryMB > 1000) return {3, 40, 0};
    return {4, 45, 0};
  }
};
