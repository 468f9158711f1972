#pragma once
#include "engine/core/fields.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "ui/framework/ui_event_audio.h"

// The standard open and close animation: scales and fades its object when its owner opens or
// closes, and makes the owner's hide wait for the close to be seen. Objects carry UICommonTween.
class ToolsDotweenChange : public UIEventAudio {
  ENGINE_OBJECT(ToolsDotweenChange, UIEventAudio)

  ToolsDotweenChange();
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnOpen() override;
  void OnClose() override;

  engine::Ref<engine::CanvasGroup> maskCanvasGroup;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Vector3 closeSize{0.8f, 0.8f, 0.8f};
  engine::Vector3 openSize{1, 1, 1};
  float duration = 0.3f;
  engine::AnimationCurve openSizeCurve;
  engine::AnimationCurve closeSizeCurve;
  float closeAlpha = 0;
  float openAlpha = 1;
  engine::AnimationCurve openAlphaCurve;
  engine::AnimationCurve closeAlphaCurve;
  engine::TweenPtr openSizeTween, openAlphaTween, closeSizeTween, closeAlphaTween, openMaskAlphaTween,
      closeMaskAlphaTween;

 private:
  void KillAll();
  void SetOwnerHideDelay();
  void Animate(const engine::Vector3& sizeFrom, const engine::Vector3& sizeTo, const engine::AnimationCurve& sizeCurve,
               float alphaFrom, float alphaTo, const engine::AnimationCurve& alphaCurve, engine::TweenPtr& sizeTween,
               engine::TweenPtr& alphaTween, engine::TweenPtr& maskTween);
};
