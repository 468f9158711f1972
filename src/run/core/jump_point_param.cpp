/*
 * Reads a jump out of a row's boom key. NewForce takes the upward speed and computes the air time
 * from it; NewLength takes the air time from the key as it is. Common fills what both share.
 */
#include "run/core/jump_point_param.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "framework/data/invariant_number.h"
#include "run/core/boom_event_key.h"
#include "run/core/game_setting.h"
#include "run/core/point.h"

namespace {

// Whole milliseconds of a time in seconds, truncated; 0 (logged) when it is no int.
int TruncatedMs(float seconds) {
  // Cuts off the fraction: 1.2345 s becomes 1234 ms.
  const float ms = std::trunc(seconds * 1000.0f);
  if (std::isfinite(ms) && ms > static_cast<float>(std::numeric_limits<int>::min()) &&
      ms < static_cast<float>(std::numeric_limits<int>::max()))
    return static_cast<int>(ms);
  engine::Log::Error("JumpPointParam: an air time of " + Corvel::csv::ShortestText(seconds) +
                     " s is no jump; using 0 ms");
  return 0;
}

JumpPointParam Common(Point& row, float sourceY, JumpPointType type) {
  JumpPointParam p;
  // Keeps the row's address, so the row must stay where it is while the param's point is in use.
  p.point = &row;
  p.jumpPointType = type;
  p.sourceY = sourceY;
  p.callAway = BoomEventKey::IsCallAway(row.boomEventKey);
  p.jumpAnim = BoomEventKey::FloatPart(row.boomEventKey, 3, 0);
  return p;
}

}  // namespace

JumpPointParam JumpPointParam::NewForce(Point& row, float sourceY) {
  JumpPointParam p = Common(row, sourceY, JumpPointType::eJumpForce);
  // A missing force part means 0, whereas one that is present but no number gives
  // kDefaultJumpForce.
  const bool hasForcePart = BoomEventKey::PartAt(row.boomEventKey, 2).has_value();
  p.jumpForce = hasForcePart ? BoomEventKey::FloatPart(row.boomEventKey, 2, kDefaultJumpForce) : 0;
  p.jumpTime = TruncatedMs(JumpForceToTime(p.jumpForce));
  return p;
}

JumpPointParam JumpPointParam::NewLength(Point& row, float sourceY) {
  JumpPointParam p = Common(row, sourceY, JumpPointType::eJumpLength);
  p.jumpTime = BoomEventKey::IntPart(row.boomEventKey, 1, 0);
  p.jumpForce = BoomEventKey::FloatPart(row.boomEventKey, 2, kDefaultJumpForce);
  return p;
}

// The height force x t - Gravity x t x t / 2 meets the road at -tan(Angle) x t, which solves to
// the result below. Force 2.5 at 45 degrees under gravity 10 gives 2 x 3.5 / 10, about 0.7 s.
float JumpPointParam::JumpForceToTime(float jumpForce) {
  const GameSetting* setting = GameSetting::Instance();
  if (setting->Gravity == 0) {
    engine::Log::Error("JumpPointParam: Gravity is 0, a jump has no air time");
    return 0;
  }
  // The arc leaves along (0, force, 1) and lands on the road sloping down at Angle.
  return 2.0f * (jumpForce + std::tan(setting->Angle * engine::Mathf::Deg2Rad)) / setting->Gravity;
}
