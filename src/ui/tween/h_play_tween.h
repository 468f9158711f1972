#pragma once
#include <vector>

#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "ui/tween/h_animation_mono_behaviour.h"

// Raised with the group that was played.
using HPlayTweenPlayEvent = engine::EventList<int>;

// Plays every member of one numbered group found on its object (or on listed objects).
class HPlayTween : public engine::Behaviour {
  ENGINE_OBJECT(HPlayTween, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;

  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayBackward() { Play(false); }
  // The group stays set for later plays.
  void PlayForward(int group);
  void PlayBackward(int group);
  void Pause();
  void CallEvent();
  static void RegisterMethods(engine::MethodTable& t);

  std::vector<engine::Ref<engine::GameObject>> tweenTarget;
  int tweenGroup = 0;
  bool isGetTweenOnChild = false;
  bool AutoPlay = false;
  std::vector<engine::Ref<HAnimationMonoBehaviour>> Tweens;
  HPlayTweenPlayEvent onPlayForward;
  HPlayTweenPlayEvent onPlayBackward;
  bool callOnPlayFinish = false;
  engine::EventList<> OnFinish;

 private:
  bool ActiveBelowThis(const engine::Transform* node) const;
  void PlayForwardByName() { PlayForward(); }
  void PlayBackwardByName() { PlayBackward(); }
  void PlayForwardGroup(int group) { PlayForward(group); }
  void PlayBackwardGroup(int group) { PlayBackward(group); }
};
