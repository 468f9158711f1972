#pragma once
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/scene/world_system.h"

namespace engine {

struct DebugLine {
  Vector3 start, end;
  Color color;
  double expiresAt = 0;  // scaled time; lines of duration 0 last one frame
  int frame = 0;
  bool depthTest = true;
};

// Debug lines. Headless they are recorded (and counted) rather than drawn.
struct Debug {
  static void DrawLine(const Vector3& start, const Vector3& end, const Color& color = Color::white(),
                       float duration = 0.0f, bool depthTest = true);
  static void DrawRay(const Vector3& start, const Vector3& dir, const Color& color = Color::white(),
                      float duration = 0.0f, bool depthTest = true);
  // The lines still showing, and how many were drawn in this world in total.
  static std::vector<DebugLine> lines();
  static int drawnLineCount();
};

// Per-world record behind Debug; drops expired lines as a frame begins.
class DebugDrawState : public WorldSystem {
 public:
  void BeginFrame() override;
  std::vector<DebugLine> lines;
  int drawn = 0;
};

}  // namespace engine
