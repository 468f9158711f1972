/*
 * Holds the four ad unit ids in one per-world Units value that the static getters and setters
 * share. The getters return references into it, so a reference held across a set call reads the
 * new id.
 */
#include "services/ads/ad_max_type.h"

#include "framework/core/world_local.h"

namespace {
struct Units {
  std::string reward, interstitial, interstitialNew, banner;
};
Units& U() { return framework::WorldLocal<Units>(); }
}  // namespace

const std::string& AdMaxType::Reward_Android() { return U().reward; }
const std::string& AdMaxType::Interstitial_android() { return U().interstitial; }
const std::string& AdMaxType::Interstitial_android_new() { return U().interstitialNew; }
const std::string& AdMaxType::BannerId() { return U().banner; }
void AdMaxType::set_Reward_Android(const std::string& id) { U().reward = id; }
void AdMaxType::set_Interstitial_android(const std::string& id) { U().interstitial = id; }
void AdMaxType::set_Interstitial_android_new(const std::string& id) { U().interstitialNew = id; }
void AdMaxType::set_BannerId(const std::string& id) { U().banner = id; }
