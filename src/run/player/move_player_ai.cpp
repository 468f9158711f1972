/*
 * Moves the player sideways without input, one step per call: while the stored target lies ahead
 * it closes in on the target's x, and once the player's z reaches the target's z it picks a new
 * one. Picking runs from UpdateAuto through BuildNext to UpdateNext, which gathers the next group
 * of scored points; BuildNext then takes the one nearest in x and derives a sideways speed from
 * the road speed. Target, group and speed live in one State per world, so OnGameInit has to run
 * before a new run to drop the old target.
 */
#include "run/player/move_player_ai.h"

#include <limits>

#include "engine/math/mathf.h"
#include "engine/time/time.h"
#include "framework/core/world_local.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/core/point.h"
#include "run/core/point_instance.h"
#include "run/core/point_scheduler.h"
#include "run/core/point_setting.h"
#include "run/map/map_item.h"

namespace {
// A type with no settings entry counts as not scoring, so such a point is never steered to.
bool Scores(const PointInstance& point) {
  const PointSettingItem* item = PointSetting::Instance()->GetItem(point.type);
  return item && item->score > 0;
}
}  // namespace

MovePlayerAI::State& MovePlayerAI::state() { return framework::WorldLocal<State>(); }

void MovePlayerAI::OnGameInit() {
  State& s = state();
  s.currentPoints.clear();
  s.nextPoints.clear();
  s.currentZ = -1000;
}

void MovePlayerAI::UpdateAuto(engine::Transform* player, float clampMoveXStart,
                              float clampMoveXEnd) {
  if (!player) return;
  State& s = state();
  const engine::Vector3 at = player->position();
  const float gap = s.currentZ - at.z;
  // The target is reached or passed. This call only chooses the next one; the sideways move starts
  // with a later call.
  if (gap <= 0) {
    BuildNext(player);
    return;
  }
  // A target maxDis or more ahead is left alone until the player gets closer.
  if (!s.doMove || gap >= s.maxDis) return;
  const float distance = engine::Mathf::Abs(s.currentX - at.x);
  if (distance <= kCloseEnough) return;
  // Capping the step at the remaining distance stops the player from swinging past the target,
  // even at the huge speed BuildNext may set.
  const float step = engine::Mathf::Min(distance, s.autoMoveSpeed * engine::Time::deltaTime());
  const float x = engine::Mathf::Clamp(at.x + (s.currentX > at.x ? step : -step), clampMoveXStart,
                                       clampMoveXEnd);
  player->set_position(engine::Vector3(x, at.y, at.z));
}

void MovePlayerAI::BuildNext(engine::Transform* player) {
  State& s = state();
  GameCore* core = GameCore::Instance();
  const float songTime = core ? core->GetTrackTime() : 0.0f;
  UpdateNext(static_cast<int>(songTime * 1000));
  if (s.currentPoints.empty()) {
    s.doMove = false;
    return;
  }
  const engine::Vector3 at = player->position();
  s.autoMoveSpeed = GameSetting::Instance()->AutoMoveSpeed;
  const PointInstance* target = nullptr;
  float nearest = 0;
  for (const PointPtr& point : s.currentPoints) {
    if (!point->transform) continue;
    const float distance = engine::Mathf::Abs(point->transform->position().x - at.x);
    if (!target || distance < nearest) {
      target = point.get();
      nearest = distance;
    }
  }
  // The group can be non-empty and still give no target, when none of its points has a transform.
  if (!target) {
    s.doMove = false;
    return;
  }
  const engine::Vector3 to = target->transform->position();
  s.currentX = to.x;
  s.currentZ = to.z;
  s.doMove = true;
  // A stopped road has no time to arrive in: keep the set speed.
  const float moveSpeed = GameCore::GetMoveSpeed(songTime);
  if (moveSpeed > 0) {
    // The sideways move starts only within maxDis, so the time is counted from there. With the
    // point 30 ahead, maxDis 12 and road speed 10, 12 / 10 - 0.1 leaves 1.1 s, and a sideways
    // distance of 2.2 gives speed 2.
    const float ahead = engine::Mathf::Clamp(to.z - at.z, 0.0f, s.maxDis);
    const float arriveIn = ahead / moveSpeed - kArriveEarly;
    // With no time left to spread the move over, the largest float makes UpdateAuto's distance cap
    // cover the whole way in one step.
    s.autoMoveSpeed = arriveIn > 0 ? engine::Mathf::Abs(at.x - to.x) / arriveIn
                                   : std::numeric_limits<float>::max();
  }
}

void MovePlayerAI::UpdateNext(int time) {
  State& s = state();
  // A group from an earlier choice must not be aimed at again.
  s.currentPoints.clear();
  PointScheduler* scheduler = PointScheduler::Instance();
  if (!scheduler) return;
  const std::vector<PointPtr>& placed = scheduler->pointInstanceList();
  size_t from = 0;
  bool found = false;
  for (size_t i = 0; i < placed.size(); ++i) {
    const PointInstance& point = *placed[i];
    // The first match in list order sets the group's time, so it is the earliest one only if the
    // list is ordered by StartTime.
    if (point.SourcePoint && point.SourcePoint->StartTime > time && Scores(point)) {
      s.currentPointTime = point.SourcePoint->StartTime;
      from = i;
      found = true;
      break;
    }
  }
  if (!found) from = 0;
  for (size_t i = from; i < placed.size(); ++i) {
    const PointPtr& point = placed[i];
    if (!point->SourcePoint) continue;
    // With the first point at 2000 ms, one at 2099 still joins and one at 2100 ends the scan.
    // Unscored points inside the span are passed over.
    if (engine::Mathf::Abs(point->SourcePoint->StartTime - s.currentPointTime) >= kGroupSpan) break;
    if (Scores(*point)) s.currentPoints.push_back(point);
  }
}

engine::Vector3 MovePlayerAI::CubicSplines(engine::Vector3 p0, engine::Vector3 p1,
                                           engine::Vector3 p2, engine::Vector3 p3, float t) {
  // The four weights add up to 1: t = 0 gives p0, t = 1 gives p3, and t = 0.5 weighs them 1/8,
  // 3/8, 3/8, 1/8. t is not clamped.
  const float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}
