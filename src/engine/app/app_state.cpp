/*
 * Holds the application state of the current world, picks its default folders from the
 * environment, and reads and writes the preferences file. Platform reports wait in pendingFocus
 * and pendingPause until BeginFrame turns them into broadcasts. Preferences are read once, on
 * first need, changed in memory, and written by SavePrefs, which Shutdown and the destructor call
 * only while prefsDirty is set.
 */
#include "engine/app/app_state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "engine/app/file_io.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

// A variable that is set but empty counts as unset.
std::string DefaultAssetsRoot() {
  if (const char* env = std::getenv("MR_ASSETS_DIR"); env && *env) return env;
  return std::string(MR_SOURCE_DIR) + "/assets";
}

// Here a variable that is set but empty is taken as it is, and does not fall back to the built-in
// folder.
std::string DefaultGeneratedRoot() {
  if (const char* env = std::getenv("MR_GENERATED_DIR"); env) return env;
  return MR_GENERATED_DIR;
}

std::string DefaultDataDir() {
  if (const char* env = std::getenv("MR_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/music_runner";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/music_runner";
  // With none of the variables set, the folder is relative to the working directory.
  return "./music_runner_data";
}

AppState::AppState()
    : persistentDataPath(DefaultDataDir()),
      dataPath(DefaultAssetsRoot()),
      assetsRoot(DefaultAssetsRoot()),
      generatedRoot(DefaultGeneratedRoot()),
      generatedFor(DefaultAssetsRoot()) {}

// Components may still write prefs in OnDestroy while the world shuts down, after Shutdown().
AppState::~AppState() {
  // SavePrefs clears the flag on success, so this writes only what changed after Shutdown or what
  // could not be saved then.
  if (prefsDirty) SavePrefs();
}

AppState& App() { return World::Current().System<AppState>(); }

void AppState::BeginFrame() {
  World& w = World::Current();
  if (pendingFocus) {
    bool f = *pendingFocus;
    // Cleared before the handlers run, so a focus report made by one of them is kept for the next
    // frame.
    pendingFocus.reset();
    // Only a real change is announced: focus lost and regained between two frames ends at the old
    // value and nobody is told.
    if (f != focused) {
      focused = f;
      w.BroadcastApplicationFocus(f);
      focusChanged.Invoke(f);
    }
  }
  if (pendingPause) {
    bool p = *pendingPause;
    pendingPause.reset();
    if (p != paused) {
      paused = p;
      w.BroadcastApplicationPause(p);
    }
  }
}

void AppState::Shutdown() {
  // Handlers run before the save so that preferences they set are written too.
  quitting.Invoke();
  if (prefsDirty) SavePrefs();
}

std::string AppState::PrefsFile() const { return persistentDataPath + "/playerprefs.json"; }

void AppState::LoadPrefs() {
  if (prefsLoaded) return;
  // Set before the file is read, so a failed read is not repeated on every access; the prefs then
  // stay empty.
  prefsLoaded = true;
  prefs.clear();
  if (!FileExists(PrefsFile())) return;
  std::string error;
  auto text = ReadWholeFile(PrefsFile(), &error);
  if (!text) {
    Log::Error("PlayerPrefs: " + error);
    return;
  }
  // The last argument turns exceptions off; bad text gives a discarded value, tested next.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    // Kept aside: the next save would otherwise replace the only copy.
    std::string aside = PrefsFile() + ".corrupt";
    std::rename(PrefsFile().c_str(), aside.c_str());
    Log::Error("PlayerPrefs: " + PrefsFile() + " is not valid JSON (kept as " + aside +
               "); starting with empty prefs");
    return;
  }
  for (auto& [key, v] : doc.items()) {
    // Each entry: {"i": 3} | {"f": 0.5} | {"s": "text"}
    if (!v.is_object() || v.size() != 1) continue;
    if (v.contains("i") && v["i"].is_number_integer()) {
      // Read as 64 bits first, so that a number such as 3000000000 is dropped and not wrapped into
      // an int.
      auto i = v["i"].get<int64_t>();
      if (i >= INT32_MIN && i <= INT32_MAX) prefs[key] = static_cast<int>(i);
    } else if (v.contains("f") && v["f"].is_number()) {
      // Whole numbers pass too: {"f": 2} is read as 2.0.
      prefs[key] = v["f"].get<float>();
    } else if (v.contains("s") && v["s"].is_string()) {
      prefs[key] = v["s"].get<std::string>();
    }
  }
}

bool AppState::SavePrefs() {
  // Without this, a save before any read would write an empty map over the stored file.
  LoadPrefs();
  // The map is walked in key order and this type keeps insertion order, so the file comes out
  // sorted.
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (auto& [key, v] : prefs) {
    if (auto* i = std::get_if<int>(&v))
      doc[key] = {{"i", *i}};
    else if (auto* f = std::get_if<float>(&v))
      doc[key] = {{"f", *f}};
    else
      doc[key] = {{"s", std::get<std::string>(v)}};
  }
  std::string error;
  // The folder comes first because the file is created inside it. If either step fails, prefsDirty
  // stays set and a later save can try again.
  if (!EnsureDirectory(persistentDataPath, &error) ||
      !WriteFileAtomic(PrefsFile(), doc.dump(1), &error)) {
    Log::Error("PlayerPrefs: " + error);
    return false;
  }
  prefsDirty = false;
  return true;
}

}  // namespace engine
