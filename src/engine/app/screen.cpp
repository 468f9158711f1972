/*
 * Screen, device, quality and collector settings, read from and written to the current world's
 * AppState. Setters only store the value; no real display, device or memory is touched.
 * SetResolution is the one that also changes a second setting, the safe area.
 */
#include "engine/app/screen.h"

#include "engine/app/app_state.h"

namespace engine {

int Screen::width() { return App().screenWidth; }
int Screen::height() { return App().screenHeight; }
float Screen::dpi() { return App().dpi; }
Rect Screen::safeArea() { return App().safeArea; }
int Screen::sleepTimeout() { return App().sleepTimeout; }
void Screen::set_sleepTimeout(int v) { App().sleepTimeout = v; }
void Screen::SetResolution(int w, int h) {
  auto& a = App();
  // Sizes are kept at 1 or more, so SetResolution(0, 1920) gives 1 by 1920 and a ratio of the two
  // never divides by zero.
  a.screenWidth = w > 0 ? w : 1;
  a.screenHeight = h > 0 ? h : 1;
  // The safe area is reset to the full screen, so a custom one must be set after the resolution,
  // not before.
  a.safeArea = Rect(0, 0, static_cast<float>(a.screenWidth), static_cast<float>(a.screenHeight));
}
void Screen::SetSafeArea(const Rect& area) { App().safeArea = area; }

int SystemInfo::systemMemorySize() { return App().systemMemorySize; }
void SystemInfo::set_systemMemorySize(int mb) { App().systemMemorySize = mb; }
const std::string& SystemInfo::deviceModel() { return App().deviceModel; }
const std::string& SystemInfo::deviceUniqueIdentifier() { return App().deviceUniqueIdentifier; }
const std::string& SystemInfo::operatingSystem() { return App().operatingSystem; }
int SystemInfo::processorCount() { return App().processorCount; }
int SystemInfo::graphicsMemorySize() { return App().graphicsMemorySize; }

int QualitySettings::GetQualityLevel() { return App().qualityLevel; }
// The second argument has no effect.
void QualitySettings::SetQualityLevel(int level, bool) { App().qualityLevel = level; }
int QualitySettings::vSyncCount() { return App().vSyncCount; }
void QualitySettings::set_vSyncCount(int v) { App().vSyncCount = v; }

GCMode GarbageCollector::Mode() { return App().gcEnabled ? GCMode::Enabled : GCMode::Disabled; }
void GarbageCollector::SetGCMode(GCMode mode) { App().gcEnabled = mode == GCMode::Enabled; }
// Frees nothing, and counts even while the mode is Disabled.
void GarbageCollector::Collect() { ++App().gcCollectCount; }
int GarbageCollector::CollectCount() { return App().gcCollectCount; }

}  // namespace engine
