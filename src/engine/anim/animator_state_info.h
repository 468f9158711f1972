#pragma once
#include <string_view>

#include "engine/anim/state_hash.h"

namespace engine {

// A snapshot of a layer's state. normalizedTime keeps counting past 1 (1.5 is half way
// through the second loop); its whole part is the number of completed cycles.
struct AnimatorStateInfo {
  int fullPathHash = 0;   // of "Layer.State"
  int shortNameHash = 0;  // of "State"
  int tagHash = 0;
  float normalizedTime = 0.0f;
  float length = 0.0f;  // seconds one cycle takes at the state's speed
  float speed = 1.0f;
  float speedMultiplier = 1.0f;
  bool loop = false;

  int nameHash() const { return fullPathHash; }
  // True for the state's name with or without its layer ("Run" or "Base Layer.Run").
  bool IsName(std::string_view name) const {
    int h = StateNameHash(name);
    return h == fullPathHash || h == shortNameHash;
  }
  bool IsTag(std::string_view tag) const { return StateNameHash(tag) == tagHash; }
};

struct AnimatorTransitionInfo {
  int fullPathHash = 0;
  int nameHash = 0;
  int userNameHash = 0;
  float normalizedTime = 0.0f;  // 0..1 through the transition
  float duration = 0.0f;
  bool hasFixedDuration = true;  // duration in seconds, else in source cycles
  bool anyState = false;

  bool IsName(std::string_view name) const { return StateNameHash(name) == nameHash; }
  bool IsUserName(std::string_view name) const { return StateNameHash(name) == userNameHash; }
};

}  // namespace engine
