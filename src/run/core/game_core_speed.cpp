/*
 * Maps song time to a speed and to a place on the sloping road. Both speed and z ask the speed
 * change table first and fall back to GetBaseSpeed; y is then derived from z.
 */
#include <cmath>

#include "engine/math/mathf.h"
#include "run/core/game_core.h"
#include "run/core/game_core_statics.h"
#include "run/core/game_setting.h"
#include "run/core/lane_table.h"
#include "run/map/map_core.h"

float GameCore::GetBaseSpeed(float t) {
  const H_ActionR<float, float>& callback = CoreStatics().baseSpeedCallback;
  return callback ? callback(t) : GameSetting::Instance()->MoveSpeed;
}

float GameCore::GetMoveSpeed(float t) {
  const SpeedChangeTable& table = CoreStatics().speedChange;
  if (table.Applies(t)) return table.Find(t).t2;
  return GetBaseSpeed(t);
}

float GameCore::TimeToZpos(float t) {
  const SpeedChangeTable& table = CoreStatics().speedChange;
  if (table.Applies(t)) {
    const SpeedChangeTable::Slot& slot = table.Find(t);
    // Continues from the slot's start: with t1 10, t2 12 and t3 100, a t of 11.5 gives 118.
    return slot.t3 + slot.t2 * (t - slot.t1);
  }
  return GetBaseSpeed(t) * t;
}

float GameCore::ZToYPos(float z) {
  // std::tan takes radians while Angle is in degrees; at 45 the slope is one unit down per unit of
  // z.
  const float slope = std::tan(GameSetting::Instance()->Angle * engine::Mathf::Deg2Rad);
  return MapCore::GetYChange(z) - slope * z;
}

float GameCore::TimeToYPos(float t) { return ZToYPos(TimeToZpos(t)); }

float GameCore::GetTrack(float x) { return LaneTable::Nearest(CoreStatics().trackPos, x); }
