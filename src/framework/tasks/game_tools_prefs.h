#pragma once
#include <string>

namespace framework {

// Saved preferences and random draws of the toolbox.
class GameToolsPrefs {
 public:
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& value = "");
  static void SetFloat(const std::string& key, float value);
  static void SetInt(const std::string& key, int value);
  static void SetString(const std::string& key, const std::string& value);

  // A whole number drawn from 0 to 99 is at most `Probability`.
  static bool RandomBool(int Probability = 50);
  // A number drawn from 0 to 100 is at most `Probability`.
  static bool RandomBoolFloat(float Probability = 50);
  // A whole number from 0 to range - 1 (0 for a range below 1).
  static int RandomSelect(int range);
};

}  // namespace framework
