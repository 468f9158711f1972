/*
 * Bends the road in sections set by the chart's marks and tells where a point or rotation ends up
 * on it. StartMap, run when the points are read, resets the bends, sorts the marks into an up-down
 * and a left-right list and starts the first section of each. A section first runs its offset down
 * to 0, then its length; when the length is used up, the next section starts. PlayY and PlayX
 * advance one axis by a frame's movement. Both axes keep their lengths in bendEndOffsetSize, which
 * the transforms read too.
 */
#include "run/curve/road_cw_controller.h"

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "framework/core/world_local.h"
#include "framework/data/invariant_number.h"
#include "run/core/game_core.h"

ENGINE_REGISTER(RoadCWController);

namespace {

struct RoadCWStatics {
  engine::Ref<RoadCWController> instance;
};
RoadCWStatics& Statics() { return framework::WorldLocal<RoadCWStatics>(); }

using PointsHandler = engine::Delegate<void(std::vector<Point>&)>;

// Empty parts are kept: "a__b" gives "a", "" and "b". The views point into `text`, which must
// outlive them.
std::vector<std::string_view> SplitAtUnderscores(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t from = 0;
  for (size_t at = text.find('_'); at != std::string_view::npos; at = text.find('_', from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

float TrackTime() {
  const GameCore* core = GameCore::Instance();
  return core ? core->GetTrackTime() : 0.0f;
}

float MarkZ(int ms) { return GameCore::TimeToZpos(static_cast<float>(ms) / 1000.0f); }

}  // namespace

RoadCWController* RoadCWController::Instance() {
  auto* statics = framework::WorldLocalOrNull<RoadCWStatics>();
  return statics ? statics->instance.get() : nullptr;
}

void RoadCWController::Awake() {
  Statics().instance = this;
  world_Controller = engine::CurvedWorld::Current();
  // Without a current curved world, the first one found in the world serves.
  if (!world_Controller)
    world_Controller = engine::World::Current().FindObjectOfType<engine::CurvedWorld>();
  GameCore::OnPointReaded() += PointsHandler(this, &RoadCWController::StartMap);
  subscribed_ = true;
}

void RoadCWController::OnDestroy() {
  if (subscribed_) GameCore::OnPointReaded() -= PointsHandler(this, &RoadCWController::StartMap);
  subscribed_ = false;
  if (Statics().instance.get() == this) Statics().instance = nullptr;
}

engine::Vector3 RoadCWController::TransformPosition(const engine::Vector3& point) const {
  const engine::CurvedWorld* kit = world_Controller.get();
  if (!Open) return kit ? kit->TransformPosition(point) : point;
  // Works on a local bend, so the kit's own is unchanged; the lengths kept here replace its own.
  // Without a kit, a default bend takes its place.
  engine::WorldBend bend = kit ? kit->Bend() : engine::WorldBend{};
  bend.length = bendEndOffsetSize;
  return bend.Position(point);
}

engine::Quaternion RoadCWController::TransformRotation(const engine::Vector3& position,
                                                       const engine::Vector3& forward,
                                                       const engine::Vector3& right) const {
  const engine::CurvedWorld* kit = world_Controller.get();
  if (!Open) {
    return kit ? kit->TransformRotation(position, forward, right)
               : engine::WorldBend{}.Rotation(position, forward, right);
  }
  engine::WorldBend bend = kit ? kit->Bend() : engine::WorldBend{};
  bend.length = bendEndOffsetSize;
  return bend.Rotation(position, forward, right);
}

void RoadCWController::StartMap(std::vector<Point>& points) {
  if (!Open) return;
  // Zeroed first, so the bend of the previous chart does not carry over.
  if (engine::CurvedWorld* kit = world_Controller.get()) {
    kit->SetBendUpDownOffset(0);
    kit->SetBendLeftRightOffset(0);
    kit->SetBendUpDownSize(0);
    kit->SetBendLeftRightSize(0);
  }
  upDownIndex = 0;
  leftRightIndex = 0;
  upDownPoint.clear();
  leftRightPoint.clear();
  if (!ReadMarks(points)) return;
  // A chart without marks gets the fixed lengths, and with all four flags down Play moves neither
  // axis.
  if (upDownPoint.empty() && leftRightPoint.empty()) {
    bendEndOffsetSize = engine::Vector2(kNoMarksSectionLength, kNoMarksSectionLength);
    PublishSectionLengths();
    playedY = endOffsetPlayedY = playedX = endOffsetPlayedX = false;
    return;
  }
  SetNextUpDown();
  SetNextLeftRight();
}

bool RoadCWController::ReadMarks(const std::vector<Point>& points) {
  for (const Point& row : points) {
    if (!row.eventKey.starts_with(kMarkPrefix)) continue;
    const std::vector<std::string_view> parts = SplitAtUnderscores(row.eventKey);
    // A key without an underscore has no mark word to read.
    if (parts.size() == 1) continue;
    RoadCWItem mark;
    const std::string_view word = parts[1];
    if (word == "StartX" || word == "EndX") {
      mark.rightLeft = true;
    } else if (word != "StartY" && word != "EndY") {
      continue;
    }
    mark.end = word.starts_with("End");
    mark.time = row.StartTime;
    // Only a start mark needs a size. A missing or unreadable one stops the whole reading, while
    // an unknown word merely skips its row.
    if (!mark.end) {
      std::string error;
      if (parts.size() < 3)
        error = "the mark \"" + row.eventKey + "\" has no bend size";
      else if (!Corvel::csv::ParseInvariant(parts[2], mark.targetValue, error))
        error = "the mark \"" + row.eventKey + "\": " + error;
      if (!error.empty()) {
        engine::Log::Error("解析出错:" + error, this);
        return false;
      }
    }
    (mark.rightLeft ? leftRightPoint : upDownPoint).push_back(mark);
  }
  return true;
}

// The members of one axis: up-down on x, left-right on y.
struct RoadCWController::Axis {
  // References to the controller's members, so SetNext and Play are written once and still change
  // the right axis in place.
  std::vector<RoadCWItem>& marks;
  int& index;
  bool& played;
  bool& endOffsetPlayed;
  float& length;  // of bendEndOffsetSize
  bool leftRight;
  const char* unendedError;
};

RoadCWController::Axis RoadCWController::UpDown() {
  // The names cross here: up-down uses the Y marks and flags but the x component of sizes, offsets
  // and lengths.
  return {upDownPoint, upDownIndex, playedY, endOffsetPlayedY, bendEndOffsetSize.x, false, "Error"};
}

RoadCWController::Axis RoadCWController::LeftRight() {
  return {leftRightPoint,      leftRightIndex, playedX, endOffsetPlayedX,
          bendEndOffsetSize.y, true,           "Error!"};
}

void RoadCWController::SetNextUpDown() { SetNext(UpDown()); }
void RoadCWController::SetNextLeftRight() { SetNext(LeftRight()); }
void RoadCWController::PlayY() { Play(UpDown()); }
void RoadCWController::PlayX() { Play(LeftRight()); }

void RoadCWController::SetNext(const Axis& axis) {
  // Past the last mark no new section starts and the axis keeps its state.
  if (axis.index < 0 || axis.index >= static_cast<int>(axis.marks.size())) return;
  axis.played = true;
  axis.endOffsetPlayed = false;
  const RoadCWItem& start = axis.marks[axis.index];
  const float a = MarkZ(start.time);
  // The distance still to go to the start mark: with the track at z 40 and the mark at z 100, the
  // offset is 60.
  const float offset = a - GameCore::TimeToZpos(TrackTime());
  if (engine::CurvedWorld* kit = world_Controller.get()) {
    if (axis.leftRight) {
      kit->SetBendLeftRightSize(start.targetValue);
      kit->SetBendLeftRightOffset(offset);
    } else {
      kit->SetBendUpDownSize(start.targetValue);
      kit->SetBendUpDownOffset(offset);
    }
  }
  float length = kOpenSectionLength;
  if (axis.index + 1 < static_cast<int>(axis.marks.size())) {
    const RoadCWItem& next = axis.marks[axis.index + 1];
    // An end mark closes the section and is consumed with its start: marks at z 100 and 160 give
    // length 60, and the index moves by two. If another start follows, the error is logged and the
    // open length stays; a start that is the last mark gets the open length without an error.
    if (next.end) {
      ++axis.index;
      length = MarkZ(next.time) - a;
    } else {
      engine::Log::Error(axis.unendedError, this);
    }
  }
  axis.length = length;
  PublishSectionLengths();
  ++axis.index;
}

void RoadCWController::Play(const Axis& axis) {
  engine::CurvedWorld* kit = world_Controller.get();
  if (!kit) return;
  // A reference into the kit, so lowering it below moves the bend directly.
  float& offset = axis.leftRight ? kit->bendOffset.y : kit->bendOffset.x;
  if (!(offset > 0 || axis.length > 0)) return;
  const float step = GameCore::GetMoveSpeed(TrackTime()) * engine::Time::deltaTime();
  if (axis.played) {
    // Tested before the offset is lowered, so the length starts to shrink on the call after the
    // one that reached 0. With offset 5 and step 3 the calls leave 2, then 0, and the third
    // changes phase and shortens the length. The exact comparison works because the clamp below
    // yields 0 itself.
    if (offset == 0) {
      axis.played = false;
      axis.endOffsetPlayed = true;
    }
    offset = std::max(offset - step, 0.0f);
  }
  if (axis.endOffsetPlayed) {
    axis.length = std::max(axis.length - step, 0.0f);
    PublishSectionLengths();
    if (axis.length <= 0) {
      // Cleared before SetNext, which returns early when no marks are left; the axis then stays at
      // rest.
      axis.endOffsetPlayed = false;
      SetNext(axis);
    }
  }
}

// The drawn road ends its sections where the transforms do.
void RoadCWController::PublishSectionLengths() {
  if (engine::CurvedWorld* kit = world_Controller.get()) kit->SetBendLength(bendEndOffsetSize);
}

void RoadCWController::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  // Only the switch is listed as a field; the marks are read afresh from each chart.
  v("Open", Open);
}
