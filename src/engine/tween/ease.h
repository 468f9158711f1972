#pragma once

namespace engine {

// Named easing functions. Unset means "the world's default ease" when given to a tween.
enum class Ease {
  Unset,
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The overshoot of the Back eases and the amplitude of the Elastic ones when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for a normalised time t (0..1; values outside are extrapolated by the
// formula). `overshootOrAmplitude` shapes Back (overshoot) and Elastic (amplitude);
// `period` shapes Elastic, 0 picking its usual period. Unset reads as Linear here.
float EaseValue(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
                float period = 0.0f);

const char* EaseName(Ease ease);

}  // namespace engine
