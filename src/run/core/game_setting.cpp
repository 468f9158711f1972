/*
 * Loads the run's tuning for a world and derives the look-ahead window from it. Instance finds the
 * asset or makes an object with the class defaults, stores it and runs Init, which computes
 * MapPreTime from MoveSpeed, Angle and MapPreTimeDistance. A later change to those three does not
 * reach MapPreTime until Init runs again.
 */
#include "run/core/game_setting.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/scene/world.h"
#include "framework/core/world_local.h"
#include "framework/data/invariant_number.h"

ENGINE_REGISTER(GameSetting);

namespace {

struct GameSettingStatics {
  engine::Ref<GameSetting> instance;
};
GameSettingStatics& Statics() { return framework::WorldLocal<GameSettingStatics>(); }

constexpr float kDefaultMoveSpeed = 10;  // the class default of MoveSpeed

// ceil(cos(angle) x distance / speed x 1000) in float, as the window has always been computed;
// none when the result is no finite int.
bool LookAheadMs(float angle, int distance, float speed, int& out) {
  // With the class defaults, cos(45) x 280 / 10 x 1000 is about 19798.99, which is rounded up to
  // 19799 ms.
  const float ms = engine::Mathf::Cos(angle * engine::Mathf::Deg2Rad) *
                   static_cast<float>(distance) / speed * 1000.0f;
  const float up = std::ceil(ms);
  // Converting a float outside int's range is undefined, so the range is checked first. The
  // largest int becomes 2147483648 as a float, one too many, hence >= at the top; the smallest is
  // exact, so < is enough.
  if (!std::isfinite(up) || up < static_cast<float>(std::numeric_limits<int>::min()) ||
      up >= static_cast<float>(std::numeric_limits<int>::max()))
    return false;
  out = static_cast<int>(up);
  return true;
}

}  // namespace

// Binds field names to members; a renamed string would no longer match a value saved under the old
// name.
void GameSetting::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("AutoMove", AutoMove);
  v("AutoPlay", AutoPlay);
  v("AutoMoveSpeed", AutoMoveSpeed);
  v("MoveSpeed", MoveSpeed);
  v("Gravity", Gravity);
  v("PlayerGrip", PlayerGrip);
  v("PlayerHP", PlayerHP);
  v("clampMoveXStart", clampMoveXStart);
  v("clampMoveXEnd", clampMoveXEnd);
  v("clampMoveYStart", clampMoveYStart);
  v("clampMoveYEnd", clampMoveYEnd);
  v("DragSpeed", DragSpeed);
  v("freeDrag", freeDrag);
  v("ReductionFactor", ReductionFactor);
  v("faildRagdollAddForce", faildRagdollAddForce);
  v("faildRagdollAddForceDir", faildRagdollAddForceDir);
  v("faildAnim", faildAnim);
  v("GameDeadLine", GameDeadLine);
  v("revieAnim", revieAnim);
  v("reviveInvincibleTime", reviveInvincibleTime);
  v("Angle", Angle);
  v("startBuildingCount", startBuildingCount);
  v("MapPreTimeDistance", MapPreTimeDistance);
  v("OpenAds", OpenAds);
  v("_closeAds", _closeAds);
  v("OpenDebug", OpenDebug);
  v("GameStartDelayTime", GameStartDelayTime);
  v("GameStartAnimTime", GameStartAnimTime);
  v("GameFinishAnimTime", GameFinishAnimTime);
  v("faildRagdoll", faildRagdoll);
  v("playShotClip", playShotClip);
  v("clip", clip);
  v("allPlay", allPlay);
  v("faildAnimTime", faildAnimTime);
  v("reviveCoin", reviveCoin);
  v("reviveTime", reviveTime);
  v("preTimeInt", preTimeInt);
  v("PointBoomTimeOffset", PointBoomTimeOffset);
  v("PointYOffset", PointYOffset);
  v("PointAirYOffset", PointAirYOffset);
  v("csvStartLine", csvStartLine);
}

GameSetting* GameSetting::Instance() {
  GameSettingStatics& s = Statics();
  if (!s.instance) {
    GameSetting* loaded = engine::Resources::Load<GameSetting>(kResourcePath);
    if (!loaded) {
      engine::Log::Error(std::string("GameSetting: no settings asset at \"") + kResourcePath +
                         "\"; the run uses the class defaults");
      loaded = engine::World::Current().CreateObject<GameSetting>();
    }
    // Stored before Init, so a call to Instance from within Init would return this object instead
    // of loading again.
    s.instance = loaded;
    loaded->Init();
  }
  return s.instance.get();
}

void GameSetting::Init() {
  // The speed is tested first because zero would be divided by; a NaN speed fails the test as
  // well.
  if (MoveSpeed > 0 && LookAheadMs(Angle, MapPreTimeDistance, MoveSpeed, MapPreTime)) return;
  // A speed of zero or less has no look-ahead; the class default speed keeps the road in sight.
  using Corvel::csv::ShortestText;
  engine::Log::Error(
      "GameSetting: MoveSpeed " + ShortestText(MoveSpeed) + " with Angle " + ShortestText(Angle) +
      " and MapPreTimeDistance " + std::to_string(MapPreTimeDistance) +
      " gives no look-ahead window; using MoveSpeed " + ShortestText(kDefaultMoveSpeed));
  // The default speed serves the window alone: MoveSpeed keeps its value. If the result is still
  // no int, the window is 0.
  if (!LookAheadMs(Angle, MapPreTimeDistance, kDefaultMoveSpeed, MapPreTime)) MapPreTime = 0;
}
