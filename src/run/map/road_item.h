#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "run/map/road_base.h"

// A road segment drawn as a row of pooled mesh chunks of 10, 5, 2 and 1 road units and one
// tail piece for the remainder; a segment longer than the look-ahead is drawn by one long
// chunk that slides forward behind the player in whole units. Chunks are clones of per-kind
// templates made on first need and kept for the app's life, so placing and clearing a segment
// during play makes and destroys nothing.
class RoadItem : public RoadBase {
  ENGINE_OBJECT(RoadItem, RoadBase)

 public:
  // Chunk kinds: the long chunk, then the whole-unit chunks.
  static constexpr int kLongChunk = -1;
  static constexpr int kChunkKinds[] = {10, 5, 2, 1};
  // Idle chunks of every kind a template's pools hold once it is first met.
  static constexpr int kPreloadCount = 2;
  static constexpr const char* kMeshChildName = "RoadMesh";
  static constexpr const char* kTemplateParentName = "RoadMeshTemplate";

  // ---- statics ----
  // Chunk object instance id to chunk kind.
  static std::map<int, int>& instanceIDAndType();
  // Template key to (chunk kind, or tail index under "Split_" + key) to chunk template.
  static std::map<std::string, std::map<int, engine::Ref<engine::GameObject>>>& templateCache_New();
  // The hidden holder of every chunk template; null until first needed.
  static engine::GameObject* TemplateParent();

  // ---- RoadBase ----
  // Places the segment and works out its whole units and tail.
  void Init(MapItemPtr mapItem, MapSettingItemPtr settingItem) override;
  // Fills the chunk pools of the template at `path`.
  void Preload(const std::string& path) override;
  // Builds the chunks on the first step in the segment's live time, then slides the long chunk.
  void UpdateRoad(int preTime, int endTime) override;
  // Gives every chunk back to its pool.
  void ClearRoad() override;

  // ---- chunks ----
  void BuildRoad_New();
  void UpdateRoad_New(int endTime);
  void ClearRoad_New();
  // Places `count` chunks of `kind` end to end from `lastPos` (local z), which it advances.
  void NewRoadItem(int kind, int count, float& lastPos);
  // The template of a chunk kind or of a tail piece under the segment template `key`.
  engine::GameObject* GetMeshTemplate(const std::string& key, int kind);
  engine::GameObject* GetMeshSplitTemplate(const std::string& key, int index);
  // The last window given overlaps the segment (the finishing one runs on 10 s).
  bool inLiveTime() const;
  static bool eq(float a, float b);

  void Fields(engine::FieldVisitor& v) override;

  float RoadUnitLength = 4.309248f;  // slope length of one road unit
  float RoadUnitZLength = 0;
  float angleCos = 0;
  engine::Ref<engine::Transform> parent;   // template data; not read by the run
  engine::Vector3 forwardVector{0, 0, 1};  // not read by the run
  engine::Ref<engine::GameObject> colliderParent;
  // Holds the chunks; made on first Init unless the template brings its own (one turned to run
  // down the slope).
  engine::Ref<engine::GameObject> newMesh;
  int itemCount = 0;
  int maxItemCount = 0;
  engine::Vector3 roadRealEndPointPos;
  float clampStartZPos = 0;
  float roadMaxChunkLength = 0;
  float roadRealLength = 0;
  float spliteLength = 0;
  float tailLength = 0;
  float coliderZ = 0;
  std::string pathKey;
  bool build = false;
  int preTime = 0;
  int endTime = 0;
  engine::Ref<engine::GameObject> meshTemplate;
  engine::Ref<engine::Mesh> mesh_1;
  engine::Ref<engine::Mesh> mesh_2;
  engine::Ref<engine::Mesh> mesh_5;
  engine::Ref<engine::Mesh> mesh_10;
  engine::Ref<engine::Mesh> mesh_Max;
  std::vector<engine::Ref<engine::Mesh>> splitMesh;  // piece i is (i + 1) x spliteLength long
  std::vector<engine::Ref<engine::GameObject>> roadItems_New;
  int splitIndex = -1;
  engine::Ref<engine::GameObject> spliteRoadItem;
  engine::Vector3 localPos;

 private:
  // The chunk mesh of a kind; null for an unknown kind.
  engine::Mesh* MeshOfKind(int kind) const;
  // A new, cached chunk template under the hidden holder.
  engine::GameObject* MakeTemplate(std::map<int, engine::Ref<engine::GameObject>>& cache, int key,
                                   const std::string& name, engine::Mesh* mesh);
  // A clone of the template, under "RoadMesh" at local z.
  engine::GameObject* PlaceChunk(engine::GameObject* templateObj, float z);

  // The tail pieces' cache key for the template key it was made from, kept so that placing a
  // segment during play builds no string.
  std::string splitKeyOf_;
  std::string splitKey_;
};
