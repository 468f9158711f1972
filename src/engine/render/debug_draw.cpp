/*
 * Keeps debug lines in a per-world list, stamped with an expiry time and frame number, and prunes
 * it as a frame begins.
 */
#include "engine/render/debug_draw.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace engine {
namespace {
DebugDrawState& S() { return World::Current().System<DebugDrawState>(); }
}  // namespace

void Debug::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration,
                     bool depthTest) {
  World& w = World::Current();
  DebugDrawState& s = w.System<DebugDrawState>();
  // A negative duration is treated as 0.
  s.lines.push_back({start, end, color, w.time().time + std::max(0.0f, duration), w.time().frameCount,
                     depthTest});
  ++s.drawn;
}

void Debug::DrawRay(const Vector3& start, const Vector3& dir, const Color& color, float duration,
                    bool depthTest) {
  DrawLine(start, start + dir, color, duration, depthTest);
}

std::vector<DebugLine> Debug::lines() { return S().lines; }
int Debug::drawnLineCount() { return S().drawn; }

void DebugDrawState::BeginFrame() {
  World& w = World::Current();
  double now = w.time().time;
  int frame = w.time().frameCount;
  // Both conditions are needed: a line of duration 0 drawn in frame 7 expires at once, but must
  // stay listed until frame 8 begins.
  std::erase_if(lines, [&](const DebugLine& l) { return l.frame < frame && l.expiresAt <= now; });
}

}  // namespace engine
