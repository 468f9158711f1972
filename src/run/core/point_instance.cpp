/*
 * Takes one placed point through touch, firing and recycling. Trigger only marks and announces the
 * touch; the scheduler's TryBoom later calls Boom for marked points, and Recycle finally cuts the
 * links to row, player manager, pool and scheduler. The setting is looked up by type at each step.
 * The jump list, events and fallback arrow count are kept per world, not per point.
 */
#include "run/core/point_instance.h"

#include <optional>

#include "engine/audio/audio_source.h"
#include "framework/bus/single_item_event.h"
#include "framework/core/world_local.h"
#include "framework/resources/h_object_pool.h"
#include "progression/scoring/scoreboard.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/core/player_manager.h"
#include "run/core/point.h"
#include "run/core/point_instance_base.h"
#include "run/core/point_scheduler.h"
#include "run/core/point_setting.h"
#include "run/player/move_player.h"

namespace {
struct PointInstanceStatics {
  std::vector<JumpPointParam> jumpPoints;
  int arrowsWithoutCore = 0;
  PointInstance::PointEvent prePointTrigger;
  PointInstance::PointEvent onPointBoom;
};
PointInstanceStatics& Statics() { return framework::WorldLocal<PointInstanceStatics>(); }
}  // namespace

std::vector<JumpPointParam>& PointInstance::jumpPoints() { return Statics().jumpPoints; }
// The two counters are separate: arrows counted while no core exists are not carried over when one
// appears.
int& PointInstance::index() {
  if (GameCore* core = GameCore::Instance()) return core->arrowCount;
  return Statics().arrowsWithoutCore;
}
PointInstance::PointEvent& PointInstance::prePointTrigger() { return Statics().prePointTrigger; }
PointInstance::PointEvent& PointInstance::onPointBoom() { return Statics().onPointBoom; }

void PointInstance::Init() { jumpPoints().clear(); }

// With force 10 and gravity 20, t = 0.5 gives 5 - 2.5 = 2.5 and t = 1 gives 0; later times go
// negative, as nothing clamps at the ground.
float PointInstance::GetJumpYPos(float t, float jumpForce) {
  return t * jumpForce - 0.5f * GameSetting::Instance()->Gravity * t * t;
}

void PointInstance::CallEventItem(const char* key) {
  if (SingleItemEvent* events = eventItem.get()) events->CallEvent(key);
}

void PointInstance::Trigger() {
  // Set before the callbacks so they already see a touched point; TryBoom pays out only when this
  // is set.
  boom = true;
  CallEventItem("Trigger");
  PointSettingItem* item = PointSetting::Instance()->GetItem(type);
  prePointTrigger().Invoke(item, this);
  if (PointInstanceBase* script = pointInstanceScript.get()) script->Trigger();
}

void PointInstance::Boom() {
  PointSettingItem* item = PointSetting::Instance()->GetItem(type);
  // A type without a setting ends here, so the listeners, the script and the "Boom" event are
  // skipped too.
  if (!item) return;
  engine::AudioSource* source = GameCore::audioSource();
  if (source && item->boomAudio) source->PlayOneShot(item->boomAudio.get());
  if (item->hapticType != HapticType::None)
    if (GameCore* core = GameCore::Instance()) core->hapticType = item->hapticType;
  if (item->score != 0) Scoreboard::ScoreChange(static_cast<float>(item->score), this);
  if (item->coin != 0) Scoreboard::CoinChange(item->coin);
  MovePlayer* player = MovePlayer::Instance();
  if (item->damge > 0 && player && player->InvincibleTime <= 0 &&
      !GameSetting::Instance()->AutoMove && SourcePoint) {
    // The script is asked last, so CallDamage runs only when everything else would let the damage
    // through.
    PointInstanceBase* script = pointInstanceScript.get();
    if (!script || script->CallDamage()) player->Damage(item->damge, *SourcePoint);
  }
  onPointBoom().Invoke(item, this);
  if (PointInstanceBase* script = pointInstanceScript.get()) script->Boom();
  CallEventItem("Boom");
}

void PointInstance::Recycle() {
  if (recycled_) return;
  // Set first, so a listener or script that recycles the same point again returns at once.
  recycled_ = true;
  // Removal from the placed list may drop the last owner.
  std::shared_ptr<PointInstance> keep = weak_from_this().lock();
  // A row that already names another record is left alone.
  if (SourcePoint && SourcePoint->instance == this) SourcePoint->instance = nullptr;
  if (PlayerManager* manager = PlayerManager::Instance()) manager->HidePoint(instanceID, this);
  if (engine::Transform* tr = transform.get()) {
    if (const std::string* path = PointSetting::Instance()->ObjPath(type))
      HObjectPool::PushPrefab(*path, tr->gameObject());
  }
  transform = nullptr;
  // This moves the record to the spare list; the extra reference in keep stops NewRecord from
  // resetting it while the steps below still run.
  if (PointScheduler* scheduler = PointScheduler::Instance()) scheduler->RemoveInstance(this);
  CallEventItem("Recycle");
  // The "Recycle" event above still sees the row; the script's Recycle below runs without row or
  // transform.
  SourcePoint = nullptr;
  if (PointInstanceBase* script = pointInstanceScript.get()) script->Recycle();
  if (engine::GameObject* arrow = ArrowObject.get()) {
    if (engine::GameObject* arrowTemplate = PointSetting::Instance()->ArrowObject.get())
      HObjectPool::PusPrefab(arrowTemplate, arrow);
  }
  ArrowObject = nullptr;
}
