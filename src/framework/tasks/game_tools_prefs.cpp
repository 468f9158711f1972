/*
 * Forwards preference reads and writes to the engine's PlayerPrefs and turns its random ranges
 * into yes/no draws and index picks.
 */
#include "framework/tasks/game_tools_prefs.h"

#include "engine/app/player_prefs.h"
#include "engine/math/random.h"

namespace framework {

float GameToolsPrefs::GetFloat(const std::string& key, float defaultValue) {
  return engine::PlayerPrefs::GetFloat(key, defaultValue);
}
int GameToolsPrefs::GetInt(const std::string& key, int defaultValue) {
  return engine::PlayerPrefs::GetInt(key, defaultValue);
}
std::string GameToolsPrefs::GetString(const std::string& key, const std::string& value) {
  return engine::PlayerPrefs::GetString(key, value);
}
void GameToolsPrefs::SetFloat(const std::string& key, float value) { engine::PlayerPrefs::SetFloat(key, value); }
void GameToolsPrefs::SetInt(const std::string& key, int value) { engine::PlayerPrefs::SetInt(key, value); }
void GameToolsPrefs::SetString(const std::string& key, const std::string& value) {
  engine::PlayerPrefs::SetString(key, value);
}

// With whole draws from 0 to 99, a Probability of 99 or more always passes and a negative one
// never does.
bool GameToolsPrefs::RandomBool(int Probability) { return engine::Random::Range(0, 100) <= Probability; }
bool GameToolsPrefs::RandomBoolFloat(float Probability) {
  return engine::Random::Range(0.0f, 100.0f) <= Probability;
}
// A range below 1 returns 0 without drawing, so a caller indexing a list must check for an empty
// one itself.
int GameToolsPrefs::RandomSelect(int range) { return range < 1 ? 0 : engine::Random::Range(0, range); }

}  // namespace framework
