/*
 * Declares static-only views of display, device, quality and collector settings. They hold no data
 * of their own: values live in the current world's AppState, so they last as long as that world.
 */
#pragma once
#include <string>

#include "engine/math/rect.h"

namespace engine {

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  // The value AppState starts with.
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static Rect safeArea();
  static int sleepTimeout();
  static void set_sleepTimeout(int value);
  // Also resets the safe area to the whole new screen; sizes below 1 become 1.
  static void SetResolution(int width, int height);
  static void SetSafeArea(const Rect& area);
};

class SystemInfo {
 public:
  static int systemMemorySize();
  static void set_systemMemorySize(int mb);
  static const std::string& deviceModel();
  static const std::string& deviceUniqueIdentifier();
  static const std::string& operatingSystem();
  static int processorCount();
  static int graphicsMemorySize();
};

class QualitySettings {
 public:
  static int GetQualityLevel();
  // applyExpensiveChanges is accepted but ignored.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static int vSyncCount();
  static void set_vSyncCount(int v);
};

// Stored as a bool in AppState, so a third mode would need a wider field there.
enum class GCMode { Disabled, Enabled };

// The collector mode is recorded; Collect() is counted.
class GarbageCollector {
 public:
  static engine::GCMode Mode();
  static void SetGCMode(engine::GCMode mode);
  static void Collect();
  static int CollectCount();
};

}  // namespace engine
