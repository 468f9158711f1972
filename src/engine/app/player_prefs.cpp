/*
 * Typed access to the preferences map in AppState. Reads and changes go through Loaded(), so the
 * file is read before the map is first used. Changes stay in memory and set prefsDirty until a
 * save.
 */
#include "engine/app/player_prefs.h"

#include "engine/app/app_state.h"

namespace engine {
namespace {
AppState& Loaded() {
  AppState& a = App();
  a.LoadPrefs();
  return a;
}
template <class T>
void Set(const std::string& key, T value) {
  AppState& a = Loaded();
  // Replaces the old value whatever its type, so SetInt on a string key makes it an int.
  a.prefs[key] = std::move(value);
  a.prefsDirty = true;
}
template <class T>
T Get(const std::string& key, T def) {
  AppState& a = Loaded();
  auto it = a.prefs.find(key);
  if (it == a.prefs.end()) return def;
  // The stored type must match exactly: a key set with SetInt gives GetFloat its default, not a
  // converted number.
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return def;
}
}  // namespace

void PlayerPrefs::SetInt(const std::string& k, int v) { Set(k, v); }
int PlayerPrefs::GetInt(const std::string& k, int d) { return Get(k, d); }
void PlayerPrefs::SetFloat(const std::string& k, float v) { Set(k, v); }
float PlayerPrefs::GetFloat(const std::string& k, float d) { return Get(k, d); }
void PlayerPrefs::SetString(const std::string& k, const std::string& v) { Set(k, v); }
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) {
  return Get(k, d);
}
bool PlayerPrefs::HasKey(const std::string& k) { return Loaded().prefs.count(k) > 0; }
void PlayerPrefs::DeleteKey(const std::string& k) {
  AppState& a = Loaded();
  // Deleting an absent key leaves the flag alone, which avoids a needless write at quit.
  if (a.prefs.erase(k)) a.prefsDirty = true;
}
void PlayerPrefs::DeleteAll() {
  AppState& a = Loaded();
  a.prefs.clear();
  a.prefsDirty = true;
}
// Writes even when nothing has changed.
void PlayerPrefs::Save() { App().SavePrefs(); }

}  // namespace engine
