/*
 * Draws a road segment from pooled mesh chunks. Init measures the segment along the slope and
 * splits it into whole units and a tail; the first UpdateRoad within the live time builds the
 * chunks, and later ones only slide the long chunk if there is one. ClearRoad hands the chunks
 * back to the pools of the templates they came from, which it finds again through pathKey,
 * splitIndex and the recorded chunk kinds. Those templates and kind records are shared by the road
 * items of a world.
 */
#include "run/map/road_item.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "framework/core/world_local.h"
#include "framework/resources/h_object_pool.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"

ENGINE_REGISTER(RoadItem);

namespace {

constexpr int kFinishingLiveMs = 10000;  // the finishing segment stays live this long past its end
constexpr const char* kSplitKeyPrefix = "Split_";

// ClearRoad_New leaves the instance id entries in place; NewRoadItem writes a chunk's kind again
// each time it places one.
struct RoadItemStatics {
  std::map<int, int> instanceIDAndType;
  std::map<std::string, std::map<int, engine::Ref<engine::GameObject>>> templateCache;
  engine::Ref<engine::GameObject> templateParent;
};
RoadItemStatics& Statics() { return framework::WorldLocal<RoadItemStatics>(); }

// The hidden holder of the chunk templates, made on first need and kept across scene loads.
engine::GameObject* Holder() {
  RoadItemStatics& s = Statics();
  if (!s.templateParent) {
    engine::GameObject* holder = engine::GameObject::New(RoadItem::kTemplateParentName);
    holder->transform()->set_position(engine::Vector3::zero());
    holder->SetActive(false);
    engine::World::Current().DontDestroyOnLoad(holder);
    s.templateParent = holder;
  }
  return s.templateParent.get();
}

// A whole-unit kind is also its own length in units; only the long chunk needs its length looked
// up.
int UnitsOf(int kind, int maxItemCount) {
  return kind == RoadItem::kLongChunk ? maxItemCount : kind;
}

}  // namespace

std::map<int, int>& RoadItem::instanceIDAndType() { return Statics().instanceIDAndType; }

std::map<std::string, std::map<int, engine::Ref<engine::GameObject>>>&
RoadItem::templateCache_New() {
  return Statics().templateCache;
}

engine::GameObject* RoadItem::TemplateParent() { return Statics().templateParent.get(); }

void RoadItem::Init(MapItemPtr item, MapSettingItemPtr row) {
  RoadBase::Init(std::move(item), std::move(row));
  // RoadBase::Init only logs a missing segment or row and returns, so the test is repeated here
  // before settingItem is read.
  if (!mapItem || !settingItem) return;
  const float angle = GameSetting::Instance()->Angle * engine::Mathf::Deg2Rad;
  const float unit = RoadUnitLength;
  angleCos = std::cos(angle);
  RoadUnitZLength = unit * angleCos;
  pathKey = settingItem->prefab;
  // The pieces cut a unit into one more step than there are pieces: three pieces are a quarter, a
  // half and three quarters of a unit long.
  spliteLength = unit / static_cast<float>(splitMesh.size() + 1);
  const float rise = Length * std::tan(angle);
  // Chunks lie along the slope, so they have to fill this longer side and not the flat z length.
  const float slope = std::sqrt(Length * Length + rise * rise);
  if (unit > 0) {
    itemCount = static_cast<int>(slope / unit);
    tailLength = std::fmod(slope, unit);
    // A tail less than half a piece short of a full unit becomes one more unit. With unit 4.309248
    // and three pieces, spliteLength is 1.077312; a tail of 3.9 is about 0.41 short, under 0.54,
    // so it is rounded up.
    if (unit > tailLength && std::abs(unit - tailLength) < spliteLength / 2) {
      itemCount += 1;
      tailLength = 0;
    }
    // Rounded up so that the long chunk covers at least the whole look-ahead distance.
    maxItemCount = static_cast<int>(
        std::ceil(static_cast<float>(GameSetting::Instance()->MapPreTimeDistance) / unit));
  } else {
    engine::Log::Error(
        "RoadItem: '" + pathKey + "' has no road unit length; its segment is not drawn", this);
    itemCount = 0;
    tailLength = 0;
    maxItemCount = 0;
  }
  roadMaxChunkLength = unit * static_cast<float>(maxItemCount);
  if (engine::GameObject* collider = colliderParent.get()) {
    collider->transform()->set_localPosition(engine::Vector3(0, 0, coliderZ));
    collider->transform()->set_localScale(engine::Vector3(1, 1, endZ - startZ));
  }
  // The holder stays on this object when the segment goes back to its pool, so a reused segment
  // finds it and makes no second one.
  if (!newMesh) {
    engine::GameObject* holder = engine::GameObject::New(kMeshChildName);
    holder->transform()->SetParent(transform(), false);
    holder->transform()->SetLocalPositionAndRotation(engine::Vector3::zero(),
                                                     engine::Quaternion::identity());
    newMesh = holder;
  }
}

void RoadItem::Preload(const std::string& path) {
  RoadBase::Preload(path);
  pathKey = path;
  // Asking for a template also creates and caches it. The long chunk is asked for by itself
  // because kChunkKinds does not list it.
  HObjectPool::PreloadPrefab_Template(GetMeshTemplate(path, kLongChunk), kPreloadCount);
  for (int kind : kChunkKinds)
    HObjectPool::PreloadPrefab_Template(GetMeshTemplate(path, kind), kPreloadCount);
  for (int i = 0; i < static_cast<int>(splitMesh.size()); ++i)
    HObjectPool::PreloadPrefab_Template(GetMeshSplitTemplate(path, i), kPreloadCount);
}

void RoadItem::UpdateRoad(int windowPreTime, int windowEndTime) {
  RoadBase::UpdateRoad(windowPreTime, windowEndTime);
  // The window has to be stored before inLiveTime is called, which reads these members and not the
  // arguments.
  preTime = windowPreTime;
  endTime = windowEndTime;
  if (!inLiveTime()) return;
  if (!build) BuildRoad_New();
  UpdateRoad_New(windowEndTime);
}

void RoadItem::ClearRoad() {
  RoadBase::ClearRoad();
  ClearRoad_New();
}

bool RoadItem::inLiveTime() const {
  if (!mapItem) return false;
  // A finishing segment from 1000 to 5000 therefore stays live until the window's end passes
  // 15000.
  const int lastLive = mapItem->endTime + (mapItem->finishingLine ? kFinishingLiveMs : 0);
  return endTime <= lastLive && mapItem->startTime <= preTime;
}

bool RoadItem::eq(float a, float b) { return std::abs(a - b) < 0.01f; }

void RoadItem::BuildRoad_New() {
  const float unit = RoadUnitLength;
  float lastPos = 0;
  if (itemCount > maxItemCount) {
    NewRoadItem(kLongChunk, 1, lastPos);
    // NewRoadItem moved lastPos on by the long chunk's length only; the tail belongs behind all
    // itemCount units, so the position is set anew.
    lastPos = unit * static_cast<float>(itemCount);
    roadRealLength = roadMaxChunkLength;
  } else {
    // Largest chunks first, to use few of them: 38 units become three tens, one five, one two and
    // one one.
    const int tens = itemCount / 10;
    const int rest = itemCount % 10;
    NewRoadItem(10, tens, lastPos);
    NewRoadItem(5, rest / 5, lastPos);
    NewRoadItem(2, (rest % 5) / 2, lastPos);
    NewRoadItem(1, (rest % 5) % 2, lastPos);
    roadRealLength = RoadUnitZLength * static_cast<float>(itemCount);
  }

  // The piece nearest the tail; the longer on a tie, none when 0 is nearer.
  float best = tailLength;
  int index = -1;
  // The pieces grow in length, so their distance to the tail first falls and then rises, and the
  // search can stop at the first rise. With pieces of 1, 2 and 3, a tail of 1.4 takes the first
  // (0.4 off, then 0.6), while a tail of 0.3 takes none.
  for (int i = 0; i < static_cast<int>(splitMesh.size()); ++i) {
    const float d = std::abs(tailLength - spliteLength * static_cast<float>(i + 1));
    if (d > best) break;
    index = i;
    best = d;
  }
  // Kept because ClearRoad_New needs the same index to find the pool of the tail piece.
  splitIndex = index;
  const float wholeLength = roadRealLength;
  float tailPiece = 0;
  if (index >= 0) {
    spliteRoadItem = PlaceChunk(GetMeshSplitTemplate(pathKey, index), lastPos);
    tailPiece = spliteLength * static_cast<float>(index + 1);
    lastPos += tailPiece;
    roadRealLength += tailPiece;
  }
  roadRealEndPointPos =
      StartPos +
      engine::Vector3(0, 0, RoadUnitZLength * static_cast<float>(itemCount) + spliteLength);
  // For the long chunk this is the room it has to slide before its far end meets the tail: 30
  // units with a maxItemCount of 20 leave 10 units. Segments built from whole-unit chunks do not
  // use it.
  clampStartZPos = lastPos - tailPiece - wholeLength;
  build = true;
}

void RoadItem::NewRoadItem(int kind, int count, float& lastPos) {
  const float length = RoadUnitLength * static_cast<float>(UnitsOf(kind, maxItemCount));
  for (int i = 0; i < count; ++i) {
    if (engine::GameObject* chunk = PlaceChunk(GetMeshTemplate(pathKey, kind), lastPos)) {
      // ClearRoad_New can return a chunk only if its kind is recorded here.
      instanceIDAndType()[chunk->GetInstanceID()] = kind;
      roadItems_New.emplace_back(chunk);
    }
    // Advances even if the pool gave no chunk, so the chunks after it keep their places.
    lastPos += length;
  }
}

void RoadItem::UpdateRoad_New(int windowEndTime) {
  // Only a segment drawn by the long chunk goes on; whole-unit chunks stay where they were built.
  if (itemCount <= maxItemCount || roadItems_New.size() != 1) return;
  engine::GameObject* chunk = roadItems_New.front().get();
  if (!chunk) return;
  const float z = GameCore::TimeToZpos(static_cast<float>(windowEndTime) / 1000.0f);
  if (z > StartPos.z) {
    const float unit = RoadUnitLength;
    // Cut down to whole units, so the chunk moves in steps of one unit: 20 past the start with a
    // unit of 4.309248 is 4.64 units, which gives 4 units or about 17.24.
    const float behind = std::abs(unit * std::trunc((z - transform()->position().z) / unit));
    // The limit stops the chunk from sliding over the tail piece and beyond the segment's end.
    localPos = engine::Vector3(0, 0, std::min(clampStartZPos, behind));
  } else {
    localPos = engine::Vector3::zero();
  }
  chunk->transform()->set_localPosition(localPos);
}

// Must run while pathKey and splitIndex still hold the values of the build, since both choose the
// pool. A chunk without a recorded kind is logged and dropped from the list without going back to
// a pool.
void RoadItem::ClearRoad_New() {
  for (auto it = roadItems_New.rbegin(); it != roadItems_New.rend(); ++it) {
    engine::GameObject* chunk = it->get();
    if (!chunk) continue;
    const auto kind = instanceIDAndType().find(chunk->GetInstanceID());
    if (kind == instanceIDAndType().end()) {
      engine::Log::Error("出错,无法获取对应InstanceID的网格类型!", this);
      continue;
    }
    HObjectPool::PusPrefab(GetMeshTemplate(pathKey, kind->second), chunk);
  }
  roadItems_New.clear();
  if (engine::GameObject* tail = spliteRoadItem.get())
    HObjectPool::PusPrefab(GetMeshSplitTemplate(pathKey, splitIndex), tail);
  spliteRoadItem.reset();
  // Lets the next UpdateRoad in live time build again once the object is reused.
  build = false;
}

engine::GameObject* RoadItem::GetMeshTemplate(const std::string& key, int kind) {
  std::map<int, engine::Ref<engine::GameObject>>& cache = templateCache_New()[key];
  // A cached reference whose object is gone counts as a miss, and MakeTemplate then replaces the
  // entry.
  if (auto it = cache.find(kind); it != cache.end() && it->second) return it->second.get();
  const std::string k = std::to_string(kind);
  return MakeTemplate(cache, kind, k + "Mesh_" + k, MeshOfKind(kind));
}

engine::GameObject* RoadItem::GetMeshSplitTemplate(const std::string& key, int index) {
  // The prefix keeps tail indices apart from chunk kinds; otherwise tail piece 1 and the one-unit
  // chunk would share an entry.
  std::map<int, engine::Ref<engine::GameObject>>& cache =
      templateCache_New()[kSplitKeyPrefix + key];
  if (auto it = cache.find(index); it != cache.end() && it->second) return it->second.get();
  engine::Mesh* mesh =
      index >= 0 && index < static_cast<int>(splitMesh.size()) ? splitMesh[index].get() : nullptr;
  return MakeTemplate(cache, index, "S_Mesh_" + std::to_string(index), mesh);
}

engine::Mesh* RoadItem::MeshOfKind(int kind) const {
  switch (kind) {
    case kLongChunk:
      return mesh_Max.get();
    case 1:
      return mesh_1.get();
    case 2:
      return mesh_2.get();
    case 5:
      return mesh_5.get();
    case 10:
      return mesh_10.get();
    default:
      return nullptr;
  }
}

engine::GameObject* RoadItem::MakeTemplate(std::map<int, engine::Ref<engine::GameObject>>& cache,
                                           int key, const std::string& name, engine::Mesh* mesh) {
  engine::GameObject* chunk = engine::GameObject::New(name);
  // Under the inactive holder the template itself is not drawn.
  chunk->transform()->SetParent(Holder()->transform(), false);
  chunk->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh);
  auto* renderer = chunk->AddComponent<engine::MeshRenderer>();
  // Materials come from the first renderer found under meshTemplate, inactive ones included. The
  // road item that first needs a template thus settles its mesh and materials for others with the
  // same key.
  const engine::GameObject* source = meshTemplate.get();
  if (const auto* shown =
          source ? source->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr)
    renderer->set_sharedMaterials(shown->sharedMaterials());
  cache[key] = chunk;
  return chunk;
}

engine::GameObject* RoadItem::PlaceChunk(engine::GameObject* templateObj, float z) {
  engine::GameObject* chunk = HObjectPool::GetPrefab_Template(templateObj);
  if (!chunk) return nullptr;
  if (engine::GameObject* holder = newMesh.get())
    chunk->transform()->SetParent(holder->transform(), false);
  // A pooled chunk may still carry the position of its last use, so both position and rotation are
  // set.
  chunk->transform()->SetLocalPositionAndRotation(engine::Vector3(0, 0, z),
                                                  engine::Quaternion::identity());
  return chunk;
}

void RoadItem::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("RoadUnitLength", RoadUnitLength);
  v("parent", parent);
  v("forwardVector", forwardVector);
  v("colliderParent", colliderParent);
  v("coliderZ", coliderZ);
  v("newMesh", newMesh);
  v("meshTemplate", meshTemplate);
  v("mesh_1", mesh_1);
  v("mesh_2", mesh_2);
  v("mesh_5", mesh_5);
  v("mesh_10", mesh_10);
  v("mesh_Max", mesh_Max);
  v("splitMesh", splitMesh);
}
