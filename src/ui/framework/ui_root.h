#pragma once
#include <optional>

#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/canvas_scaler.h"

namespace engine {
class RectTransform;
}

// On the root canvas: weighs screen width against height in the canvas scaler by how the
// screen's aspect ratio compares with the reference resolution's. Computed once, on wake.
// The trailing underscore stands for the leading one of its name: C++ reserves that.
class UIRoot_ : public engine::Behaviour {
  ENGINE_OBJECT(UIRoot_, engine::Behaviour)

  void Awake() override;
  void UpdateScreen();

  // 0 scales with the width (the screen is taller than the reference), 1 with the height
  // (wider by 0.1 or more), 0.5 in between. Null when a size makes the ratio meaningless.
  static std::optional<float> MatchFor(engine::Vector2 referenceResolution, int screenWidth,
                                       int screenHeight);

  // The rectangle of the nearest UIRoot_ on the component's object or above it, or null.
  static engine::RectTransform* RootRectAbove(const engine::Component& component);

  engine::Ref<engine::CanvasScaler> scaler;
};
