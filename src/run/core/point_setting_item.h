#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/fields.h"
#include "run/core/animator_param.h"
#include "run/core/haptic_type.h"

// One point type: the template a chart row of this type is placed with, and what firing it
// does (score, coins, damage, effect, sound, haptic).
struct PointSettingItem {
  int type = 0;
  std::string disName;
  int cacheCount = 1;  // preloaded copies when a chart is read; 0 or less: none
  std::string prefab;  // template path; empty: the type is never placed
  engine::Ref<engine::AudioClip> boomAudio;
  int PlayEffect = -1;  // -1: no effect
  bool DelOnBoom = false;
  int coin = 0;
  int score = 0;
  float offset1 = 0.5f;
  float offset2 = 1;
  HapticType hapticType = HapticType::None;
  bool SameLineOnlyOnce = true;
  int damge = 0;           // above 0: a damage point
  int BoomTimeOffset = 0;  // ms
  bool hitOnInvincible = false;
  AnimatorParam hitAnimation;
  int HitPlayEffect = -1;

  // The editor's label: "[" + type + "] " + disName.
  std::string DisName() const { return "[" + std::to_string(type) + "] " + disName; }

  void Fields(engine::FieldVisitor& v) {
    v("type", type);
    v("disName", disName);
    v("cacheCount", cacheCount);
    v("prefab", prefab);
    v("boomAudio", boomAudio);
    v("PlayEffect", PlayEffect);
    v("DelOnBoom", DelOnBoom);
    v("coin", coin);
    v("score", score);
    v("offset1", offset1);
    v("offset2", offset2);
    v("hapticType", hapticType);
    v("SameLineOnlyOnce", SameLineOnlyOnce);
    v("damge", damge);
    v("BoomTimeOffset", BoomTimeOffset);
    v("hitOnInvincible", hitOnInvincible);
    v("hitAnimation", hitAnimation);
    v("HitPlayEffect", HitPlayEffect);
  }
};
