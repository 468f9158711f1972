#pragma once
#include <vector>

#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/math/animation_curve.h"
#include "engine/scene/behaviour.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

// The boot's splash: the logos one after the other, each for singleLogoTime seconds with its
// alpha along animationCurve over its normalised time; onShowLogoFinish follows the last.
class PreLoad_UI_Logo : public engine::Behaviour {
  ENGINE_OBJECT(PreLoad_UI_Logo, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  // Starts again from the first logo.
  void StartLogo();
  static void RegisterMethods(engine::MethodTable& t);

  float singleLogoTime = 2.0f;
  engine::EventList<> onShowLogoFinish;
  std::vector<engine::Ref<engine::CanvasGroup>> logos;
  bool start = false;
  float timer = 0;
  int index = 0;
  engine::AnimationCurve animationCurve;

 private:
  void SetAlpha(int logo, float alpha);
};
