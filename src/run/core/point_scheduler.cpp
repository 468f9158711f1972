/*
 * Places chart rows as pooled objects ahead of their time, fires them when the song reaches them
 * and retires them afterwards. BuildPoint passes rows through Build and CreatPoint into the placed
 * list; UpdatePoint then fires points through TryBoom or queues spent ones, which RecycleWaiting
 * drains later. Row and record point at each other, so both links must be cut when a record
 * leaves. Jumps registered while building are shared with PointInstance, and rows built later read
 * them to be lifted onto an arc. Records that leave the list are kept and reused once nobody else
 * holds them.
 */
#include "run/core/point_scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/layer_mask.h"
#include "framework/bus/h_global_event_core.h"
#include "framework/bus/single_item_event.h"
#include "framework/core/common_extension.h"
#include "framework/core/composite_format.h"
#include "framework/core/world_local.h"
#include "framework/resources/h_object_pool.h"
#include "run/core/boom_event_key.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/core/player_manager.h"
#include "run/core/point.h"
#include "run/core/point_instance_base.h"
#include "run/core/point_setting.h"
#include "run/flow/h_game_manager.h"
#include "run/player/move_player.h"
#include "run/presentation/effect_mananger.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(PointScheduler);

namespace {
constexpr const char* kBossAttack = "BossAttack";
constexpr const char* kDamgeTag = "DamgePoint";
constexpr int kLineScale = 512;

struct SchedulerStatics {
  engine::Ref<PointScheduler> instance;
  engine::Event<void(PointInstance*)> onTrigger;
  PointScheduler::PositionOverride positionOverride;
};
SchedulerStatics& Statics() { return framework::WorldLocal<SchedulerStatics>(); }

// Walks the whole hierarchy but changes only objects on layer 0, so template parts with a layer of
// their own keep it.
void MoveDefaultLayerToPoint(engine::Transform* tr, int pointLayer) {
  if (tr->gameObject()->layer() == 0) tr->gameObject()->set_layer(pointLayer);
  for (engine::Transform* child : tr->children()) MoveDefaultLayerToPoint(child, pointLayer);
}
}  // namespace

PointScheduler* PointScheduler::Instance() { return Statics().instance.get(); }
engine::Event<void(PointInstance*)>& PointScheduler::onTrigger() { return Statics().onTrigger; }
PointScheduler::PositionOverride& PointScheduler::PointPositionOveride() {
  return Statics().positionOverride;
}

void PointScheduler::Awake() {
  Statics().instance = this;
  run_links::Links::set_points(this);
}

void PointScheduler::OnDestroy() {
  // Both links are cleared only while they still name this object, so a scheduler that has taken
  // over since is not unhooked.
  if (Statics().instance.get() == this) Statics().instance = nullptr;
  if (&run_links::Links::points() == this) run_links::Links::set_points(nullptr);
}

// The core on the same object wins over the world's current one.
GameCore* PointScheduler::core() const {
  if (GameCore* own = GetComponent<GameCore>()) return own;
  return GameCore::Instance();
}

engine::Transform* PointScheduler::pointParent() {
  if (!m_PointParent) {
    engine::GameObject* parent = engine::GameObject::New(kPointParentName);
    GameCore* owner = core();
    parent->transform()->SetParent(owner ? owner->transform() : transform(), false);
    CommonExtension::ReSetTransformNoScale(parent->transform());
    m_PointParent = parent;
  }
  return m_PointParent->transform();
}

void PointScheduler::BuildPoint(int time) {
  GameCore* run = core();
  if (!run) return;
  // With time 10000 and preTimeInt 2000 the window ends at 12000: a row at 11990 is built with
  // buildTime 10, a row at 12000 waits.
  const int window = time + GameSetting::Instance()->preTimeInt;
  std::vector<Point>& rows = run->points;
  // The cursor lives in the run core and only moves forward here. Rows must be sorted by
  // StartTime, because the first one outside the window ends the walk.
  while (run->index >= 0 && run->index < static_cast<int>(rows.size())) {
    Point& row = rows[static_cast<size_t>(run->index)];
    if (row.discard) {
      ++run->index;
      continue;
    }
    if (row.StartTime >= window) break;
    // Advanced before Build, so a row that is declined or fails is not tried again on the next
    // frame.
    ++run->index;
    Build(row, window - row.StartTime);
  }
}

void PointScheduler::Build(Point& row, int buildTime) {
  if (!run_links::Links::map().HasSegmentList() || row.instance) return;
  // When the map places the row itself, the event key and the jump registration below are left to
  // it.
  if (run_links::Links::map().BuildPoint(row, buildTime)) return;
  GameCore* run = core();
  if (run && run->DebugLog) engine::Log::Info("PointType:" + std::to_string(row.pointType));
  // Raised as the row enters the window, before its object exists, and not when the point fires.
  if (!row.eventKey.empty()) HGlobalEventCore::CallEvent(row.eventKey);

  PointPtr point;
  // A failure costs only this point: it is logged and BuildPoint goes on with the next row.
  try {
    point = CreatPoint(row, buildTime, true);
  } catch (const std::exception& error) {
    const std::string* song = run ? run->CurrentAudioItemDisName() : nullptr;
    engine::Log::Error(framework::Format("歌曲:{0} 点类型:{1} 时间{2} 生成点示例出错:{3}",
                                         song ? *song : std::string(), row.pointType, buildTime,
                                         std::string(error.what())));
    return;
  }
  if (!point) return;

  engine::Transform* tr = point->transform.get();
  // Read after CreatPoint, so a jump point that was itself lifted onto an earlier arc starts its
  // own arc from that height.
  const float sourceY = tr ? tr->position().y : 0.0f;
  if (BoomEventKey::IsLengthJump(row.boomEventKey)) {
    // The index is the list size before the push. The row registers after its own placement, so it
    // is never lifted onto its own jump.
    point->JumpIndex = static_cast<int>(PointInstance::jumpPoints().size());
    PointInstance::jumpPoints().push_back(JumpPointParam::NewLength(row, sourceY));
  } else if (BoomEventKey::IsForceJump(row.boomEventKey)) {
    point->JumpIndex = static_cast<int>(PointInstance::jumpPoints().size());
    PointInstance::jumpPoints().push_back(JumpPointParam::NewForce(row, sourceY));
  }
  OnBuild(*point, PointSetting::Instance()->GetItem(row.pointType));
}

PointScheduler::PointPtr PointScheduler::CreatPoint(Point& row, int buildTime, bool inRoad) {
  PointSetting* table = PointSetting::Instance();
  const std::string* path = table->ObjPath(row.pointType);
  // A type without a template is a normal case and gives null; a template that yields no object
  // throws below and is logged by Build.
  if (!path || path->empty()) return nullptr;
  PointSettingItem* item = table->GetItem(row.pointType);
  GameSetting* setting = GameSetting::Instance();

  engine::GameObject* go = HObjectPool::GetPrefab(*path);
  if (!go) throw std::runtime_error("no object for the template " + *path);
  engine::Transform* tr = go->transform();
  tr->SetParent(pointParent(), false);
  tr->set_localRotation(engine::Quaternion::identity());

  GameCore* run = core();
  const SongItem* song = run ? run->currentAuidoItem().get() : nullptr;
  const float startX = song ? song->posStartX : 0.0f;
  const float endX = song ? song->posEndX : 0.0f;
  const float across = engine::Mathf::Clamp01(static_cast<float>(row.line) / kLineScale);
  const float z = GameCore::TimeToZpos(static_cast<float>(row.StartTime) / 1000.0f);
  engine::Vector3 position(startX + (endX - startX) * across,
                           GameCore::ZToYPos(z) + setting->PointYOffset, z);
  if (const PositionOverride& override = PointPositionOveride())
    position = override(go, row, position);
  tr->set_position(position);

  // Only points that pay score or coins are lifted. A lifted point counts as off the road, which
  // keeps UpdatePoint from pulling it back down to the surface.
  if (item && (item->score != 0 || item->coin != 0) && !PointInstance::jumpPoints().empty() &&
      LiftOntoJump(row, tr))
    inRoad = false;

  go->SetActive(true);
  MoveDefaultLayerToPoint(tr, engine::LayerMask::NameToLayer("Point"));

  PointPtr point = NewRecord();
  point->InRoad = inRoad;
  point->damgePoint = item && item->damge > 0;
  // Starts at the time already spent inside the window, so the retire time counts from window
  // entry whatever the frame rate.
  point->timer = static_cast<float>(buildTime) / 1000.0f;
  point->type = row.pointType;
  // Both offsets shift the firing time: 5000 with offsets of -50 and 20 fires at 4970.
  point->targetPlayTime =
      row.StartTime + setting->PointBoomTimeOffset + (item ? item->BoomTimeOffset : 0);
  point->eventItem = go->GetComponent<SingleItemEvent>();
  point->pointInstanceScript = go->GetComponent<PointInstanceBase>();
  point->transform = tr;
  point->SourcePoint = &row;
  // A plain back pointer without ownership; Build uses it to avoid placing the row twice.
  row.instance = point.get();
  point->boom = false;
  pointInstanceList_.push_back(point);

  if (item && item->score != 0) AddArrow(*point);

  engine::Collider* collider = go->GetComponentInChildren<engine::Collider>(true);
  // The id comes from the object holding the first collider found, inactive children included,
  // else from the root. HidePoint must later be given this same id.
  point->instanceID = collider ? collider->gameObject()->GetInstanceID() : go->GetInstanceID();
  if (PlayerManager* manager = PlayerManager::Instance())
    manager->ShowPoint(point->instanceID, point.get());
  return point;
}

// Each matching jump overwrites the height, so the last one in build order wins.
bool PointScheduler::LiftOntoJump(const Point& row, engine::Transform* tr) const {
  GameSetting* setting = GameSetting::Instance();
  bool lifted = false;
  for (const JumpPointParam& jump : PointInstance::jumpPoints()) {
    if (!jump.point) continue;
    const int jumpStart = jump.point->StartTime;
    // Only the upper end of the air time is tested; building rows in time order keeps d from being
    // negative. With jumpTime 1000, a row 300 ms after the jump is lifted and one 1000 ms after is
    // not.
    const int d = row.StartTime - jumpStart;
    if (d >= jump.jumpTime) continue;
    if (!jump.callAway && engine::Mathf::Abs(row.line - jump.point->line) >= kJumpLineSpan)
      continue;
    const float h =
        jump.jumpPointType == JumpPointType::eJumpLength
            ? MovePlayer::GetLengthJumpY(row.StartTime, jumpStart, jumpStart + jump.jumpTime,
                                         jump.jumpForce, 0)
            : PointInstance::GetJumpYPos(static_cast<float>(d) / 1000.0f, jump.jumpForce);
    engine::Vector3 at = tr->position();
    at.y = jump.sourceY + h + setting->PointAirYOffset;
    tr->set_position(at);
    lifted = true;
  }
  return lifted;
}

void PointScheduler::AddArrow(PointInstance& point) {
  engine::GameObject* arrowTemplate = PointSetting::Instance()->ArrowObject.get();
  // The count goes up with each arrow and is not lowered on recycling, so the limit covers the run
  // and not the arrows visible at once.
  if (!arrowTemplate || HGameManager::currentLevel() != 1 || PointInstance::index() >= kArrowLimit)
    return;
  engine::GameObject* arrow = HObjectPool::GetPrefab_Template(arrowTemplate);
  if (!arrow) return;
  arrow->transform()->SetParent(point.transform.get(), false);
  // A pooled arrow may still carry the transform of its last use.
  CommonExtension::ReSetTransform(arrow->transform());
  arrow->transform()->set_localPosition(engine::Vector3(0, kArrowHeight, 0));
  point.ArrowObject = arrow;
  ++PointInstance::index();
}

void PointScheduler::FollowRoad(engine::Transform* tr, bool ignoreTriggers) const {
  GameCore* run = core();
  if (!run || !tr) return;
  const float yOffset = GameSetting::Instance()->PointYOffset;
  // The ray reaches rayLength above and below the point's road level. With rayLength 10, yOffset 1
  // and the point at y = 3, the level is 2 and the ray runs from 12 down to -8. Without a hit the
  // point stays where it is.
  const engine::Vector3 origin = tr->position() + engine::Vector3(0, run->rayLength - yOffset, 0);
  engine::RaycastHit hit;
  const auto triggers = ignoreTriggers ? engine::QueryTriggerInteraction::Ignore
                                       : engine::QueryTriggerInteraction::UseGlobal;
  if (engine::Physics::Raycast(origin, engine::Vector3(0, -1, 0), hit, 2 * run->rayLength,
                               GameCore::defaultLayer(), triggers))
    tr->set_position(hit.point + engine::Vector3(0, yOffset, 0));
}

void PointScheduler::OnBuild(PointInstance& point, PointSettingItem* item) {
  point.Hit = false;
  engine::Transform* tr = point.transform.get();
  // Done before the "Build" event and the script, so both see the point at its road height.
  if (point.SourcePoint && point.SourcePoint->dynamicHeight) FollowRoad(tr, false);
  if (SingleItemEvent* events = point.eventItem.get()) events->CallEvent("Build");
  if (PointInstanceBase* script = point.pointInstanceScript.get()) script->Build(item, &point);
  if (point.damgePoint && tr && !tr->gameObject()->CompareTag(kDamgeTag))
    tr->gameObject()->set_tag(kDamgeTag);
}

void PointScheduler::UpdatePoint(int time, float elapsed) {
  GameCore* run = core();
  GameSetting* setting = GameSetting::Instance();
  // With preTimeInt 2000 this is 4 seconds from window entry, about 2 seconds after the row's
  // StartTime.
  const float retireAfter = 2.0f * static_cast<float>(setting->preTimeInt) / 1000.0f;
  // Listeners of a firing point may recycle others: walk a snapshot, last first. The snapshot
  // keeps its room from frame to frame.
  std::vector<PointPtr>& placed = walkScratch_;
  placed.assign(pointInstanceList_.begin(), pointInstanceList_.end());
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    PointInstance& point = **it;
    // A listener of a point handled earlier in this walk may have recycled this one.
    if (point.recycled()) continue;
    point.timer += elapsed;
    if (time < point.targetPlayTime) {
      // Triggers are ignored on these per-frame casts, unlike the first placement in OnBuild.
      if (run && run->OpenRaycast && point.InRoad && point.SourcePoint &&
          point.SourcePoint->dynamicHeight)
        FollowRoad(point.transform.get(), true);
    } else if (!point.boomed && (!point.damgePoint || point.Hit)) {
      // Other points fire here touched or not, and TryBoom decides whether they pay out. A damage
      // point waits for Hit and, if never hit, just ages until it retires.
      TryBoom(&point);
      engine::AudioSource* source = GameCore::audioSource();
      if (setting->playShotClip && (setting->allPlay || point.boom) && setting->clip && source)
        source->PlayOneShot(setting->clip.get(), kShotClipVolume);
    } else if (point.timer > retireAfter) {
      if (point.transform) {
        // Reached again on each frame until the queue is drained; repeated requests are dropped
        // there.
        AddRecycleInstance(&point);
      } else {
        // The object went with its scene: nothing to give back to the pool.
        if (point.SourcePoint && point.SourcePoint->instance == &point)
          point.SourcePoint->instance = nullptr;
        if (PlayerManager* manager = PlayerManager::Instance())
          manager->HidePoint(point.instanceID, &point);
        // The record becomes a spare, but the snapshot still holds it, so it cannot be reused
        // during this walk.
        RemoveInstance(&point);
      }
    }
  }
  // Also gives up the extra references, without which NewRecord could not reuse these records.
  placed.clear();
}

void PointScheduler::TryBoom(PointInstance* target) {
  if (!target) return;
  PointInstance& point = *target;
  // Set before anything else, so UpdatePoint does not fire the point again even when it has no
  // row.
  point.boomed = true;
  // Kept in a local because a listener below may recycle the point, which clears SourcePoint.
  Point* row = point.SourcePoint;
  if (!row) return;
  bool raise = false;
  if (BoomEventKey::IsCallAway(row->boomEventKey)) {
    // The marker is cut from the row itself: "!Door" becomes "Door". The event is then raised even
    // if the point was not touched.
    row->boomEventKey.erase(0, 1);
    raise = true;
  }
  if (row->boomEventKey == kBossAttack) raise = true;

  PointSettingItem* item = PointSetting::Instance()->GetItem(point.type);
  if (point.boom && item) {
    GameCore* run = core();
    bool sameLineTaken = false;
    if (item->SameLineOnlyOnce && run) {
      const std::pair<int, int> key(point.type, row->StartTime);
      // triggerTime must stay sorted for this search, and inserting at the found place keeps it
      // so. Of two touched points of type 3 at 5000, the first adds (3, 5000) and the second finds
      // it and gets no effect, score or damage.
      auto at = std::lower_bound(run->triggerTime.begin(), run->triggerTime.end(), key);
      sameLineTaken = at != run->triggerTime.end() && *at == key;
      if (!sameLineTaken) run->triggerTime.insert(at, key);
    }
    if (!sameLineTaken) {
      if (item->PlayEffect != -1) {
        if (EffectMananger* effects = EffectMananger::Instance()) {
          const engine::Vector3 at =
              point.transform ? point.transform->position() : engine::Vector3();
          effects->PlayEffect(item->PlayEffect, at, engine::Vector3(), kEffectLife);
        }
      }
      // Runs before Boom, so these listeners act before score, coins and damage change.
      onTrigger().Invoke(&point);
      point.Boom();
      // Tested after the marker was cut, so a key that was only a marker counts as empty here.
      if (!row->boomEventKey.empty()) raise = true;
      // Only queued, so the record is not recycled by this call and CallBoomEvent can still use
      // its jump index.
      if (item->DelOnBoom) AddRecycleInstance(&point);
    }
  }
  if (raise) CallBoomEvent(point, row->boomEventKey);
}

void PointScheduler::CallBoomEvent(PointInstance& point, const std::string& key) {
  // An empty key (a lone marker) names no event.
  if (!key.empty()) HGlobalEventCore::CallEvent(key);
  // A negative index means the row registered no jump. An empty key does not prevent the jump.
  if (point.JumpIndex >= 0) {
    std::vector<JumpPointParam>& jumps = PointInstance::jumpPoints();
    // The list may have been emptied since the point was built; the check turns a stale index
    // beyond its end into a log entry.
    if (point.JumpIndex < static_cast<int>(jumps.size())) {
      const JumpPointParam& jump = jumps[static_cast<size_t>(point.JumpIndex)];
      if (MovePlayer* player = MovePlayer::Instance()) {
        if (jump.jumpPointType == JumpPointType::eJumpLength)
          player->JumpLength(jump.jumpTime, jump.jumpForce, jump.jumpAnim);
        else
          player->Jump(jump.jumpForce, jump.jumpAnim);
      }
    } else {
      engine::Log::Error("Error:" +
                         std::to_string(point.SourcePoint ? point.SourcePoint->StartTime : 0));
    }
  }
  if (key == kBossAttack) UIHelper::SendMVCMsg(kBossAttack);
}

// Turns a raw pointer into the owning one, or null when the point is not in the placed list.
PointScheduler::PointPtr PointScheduler::Find(PointInstance* point) const {
  for (const PointPtr& placed : pointInstanceList_)
    if (placed.get() == point) return placed;
  return nullptr;
}

void PointScheduler::AddRecycleInstance(PointInstance* point) {
  if (!point) return;
  for (const PointPtr& queued : waitRecycleInstance_)
    if (queued.get() == point) return;
  PointPtr owned = Find(point);
  // A point that has left the placed list can still be queued while somebody owns it; with no
  // owner left nothing is queued.
  if (!owned) owned = point->weak_from_this().lock();
  if (owned) waitRecycleInstance_.push_back(std::move(owned));
}

void PointScheduler::RemoveInstance(PointInstance* point) {
  auto found = std::find_if(pointInstanceList_.begin(), pointInstanceList_.end(),
                            [point](const PointPtr& placed) { return placed.get() == point; });
  if (found == pointInstanceList_.end()) return;
  // Moved out before the erase, so the record outlives its place in the list. The order of the
  // remaining points is kept, which the last-first walks rely on.
  spareRecords_.push_back(std::move(*found));
  pointInstanceList_.erase(found);
}

PointScheduler::PointPtr PointScheduler::NewRecord() {
  for (auto it = spareRecords_.rbegin(); it != spareRecords_.rend(); ++it) {
    // A count of 1 means only the spare list holds the record. Anything higher means a snapshot, a
    // queue or a caller may still use it, and resetting it would change the point under them.
    if (it->use_count() != 1) continue;
    PointPtr record = std::move(*it);
    // A reverse iterator's base lies one past its element, so the step is needed: for the last
    // spare, it.base() is end() and std::next(it).base() is the element itself.
    spareRecords_.erase(std::next(it).base());
    *record = PointInstance();
    // The assignment resets the fields but not the shared ownership link, so weak_from_this still
    // works on a reused record.
    return record;
  }
  return std::make_shared<PointInstance>();
}

void PointScheduler::RecycleWaiting() {
  // Recycling may queue more; those wait for the next frame. Both lists keep their room.
  std::vector<PointPtr>& queue = recycleScratch_;
  // The scratch list is empty between calls, so the wait list gets an empty vector and points
  // queued during the loop cannot disturb it.
  queue.swap(waitRecycleInstance_);
  // The queue's reference keeps each record from being reused before its turn, and one already
  // recycled returns at once.
  for (auto it = queue.rbegin(); it != queue.rend(); ++it) (*it)->Recycle();
  queue.clear();
}

void PointScheduler::RecycleAll() {
  // A copy is needed because Recycle removes each point from the list being walked.
  const std::vector<PointPtr> placed = pointInstanceList_;
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) (*it)->Recycle();
}

void PointScheduler::NewPlacedList() {
  // The dropped points' rows and the jumps point into the chart about to be replaced.
  for (const PointPtr& point : pointInstanceList_) {
    // Reads the old rows through SourcePoint, so this must run while the old chart is still in
    // memory.
    if (point->SourcePoint && point->SourcePoint->instance == point.get())
      point->SourcePoint->instance = nullptr;
    if (PlayerManager* manager = PlayerManager::Instance())
      manager->HidePoint(point->instanceID, point.get());
  }
  for (PointPtr& point : pointInstanceList_) spareRecords_.push_back(std::move(point));
  pointInstanceList_.clear();
  // Queued points must go as well, or a later Recycle would follow their SourcePoint into the
  // replaced chart.
  waitRecycleInstance_.clear();
  PointInstance::Init();
}
