#pragma once
#include <any>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "services/ads/ad_type.h"

// On the SDK root: starts the first full-screen ad loads once the app-open ad had its chance,
// tracks the SDK's load and display failures, and grants completed rewarded ads.
class AdsInit : public engine::Behaviour {
  ENGINE_OBJECT(AdsInit, engine::Behaviour)

 public:
  // The purpose and source of the latest rewarded request (overwritten by every request).
  static AdType& adType();
  static std::any& mFromSource();

  // Grants the reward of the latest request's purpose, then sends "OnRewardVideoPlayFinish"
  // with the purpose and the source.
  static void OnRewardPlayFinsish();

  void Start() override;

 private:
  engine::Routine FirstLoad();
};
