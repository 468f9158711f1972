#pragma once
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/fields.h"

// How the player's rig carries out an animation request.
enum class AnimatorPlayMode { ePlay = 0, eCrossFade = 1, eTrigger = 2, eNone = 3 };
ENGINE_ENUM_NAMES(AnimatorPlayMode, {"ePlay", 0}, {"eCrossFade", 1}, {"eTrigger", 2}, {"eNone", 3});

// An animation request: a state or trigger name and the fade time. A fresh request asks for
// nothing (eNone).
struct AnimatorParam {
  AnimatorPlayMode playMode = AnimatorPlayMode::eNone;
  std::string AnimName;
  float time = 0;

  void Fields(engine::FieldVisitor& v) {
    v("playMode", playMode);
    v("AnimName", AnimName);
    v("time", time);
  }
};
