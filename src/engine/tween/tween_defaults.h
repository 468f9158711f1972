#pragma once
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

namespace engine {

// Per-world settings new tweens start with.
struct TweenDefaults {
  Ease ease = Ease::OutQuad;
  bool autoKill = true;
  LoopType loopType = LoopType::Restart;
  bool recyclable = false;
};

}  // namespace engine
