#pragma once
#include <string>

// The ad unit ids, "" until the SDK start copies them from the SDK settings. Per world.
class AdMaxType {
 public:
  static const std::string& Reward_Android();
  static const std::string& Interstitial_android();
  static const std::string& Interstitial_android_new();
  static const std::string& BannerId();
  static void set_Reward_Android(const std::string& id);
  static void set_Interstitial_android(const std::string& id);
  static void set_Interstitial_android_new(const std::string& id);
  static void set_BannerId(const std::string& id);
};
