/*
 * Checks how a mesh road is cut into pooled chunks, how it moves them with the song window and how
 * it gives them back. SetUp writes a small mesh road prefab and registers it as map ID 8. Tests
 * then either drive a lone road from Placed by hand, through Init, UpdateRoad and ClearRoad, or
 * prepare a song and let the map place its segments. Chunks and Idle turn the result into text and
 * pool counts. They read the static template cache, the kind record and the object pools, which
 * roads share, so a chunk not given back shows up as a lower idle count.
 */
#include "run/map/road_item.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "framework/resources/h_object_pool.h"
#include "framework/resources/h_template_object_pool.h"
#include "map_fixture.h"
#include "run/map/road_item_child_anim.h"

namespace map_test {
namespace {

// Road units of 3 with three tail pieces of 0.75, 1.5 and 2.25 on a flat road (Angle 0) at
// 10 units a second, so a segment of T ms is T / 100 units long.
class RoadItemTest : public MapTest {
 protected:
  static constexpr int kMesh = 8;
  // Has to agree with RoadUnitLength in the prefab text and with the chunk meshes, whose lengths
  // are multiples of it.
  static constexpr float kUnit = 3;

  void SetUp() override {
    MapTest::SetUp();
    GameSetting::Instance()->Angle = 0;
    GameSetting::Instance()->MapPreTimeDistance = 60;  // 20 units drawn at once
    WriteMeshes();
    // Loading replaces the whole setting table, so the mesh row is added to the common rows; the
    // songs below still need plain road 1.
    MapCore::_LoadMapSetting(std::string(kSettingTable) + "8,Mesh,,True,0,0,Map/Road/Mesh\n");
  }

  // A mesh-chunk road template with its chunk meshes in the pack.
  void WriteMeshes() {
    // Each mesh is a flat strip 4 wide that starts at z 0 and runs forward, so a chunk's local z
    // is where its near edge lies.
    auto quad = [&](const std::string& name, float length) {
      std::ostringstream s;
      s << R"({"vertices": [[-2, 0, 0], [2, 0, 0], [2, 0, )" << length << R"(], [-2, 0, )" << length
        << R"(]], "triangles": [0, 1, 2, 0, 2, 3]})";
      Write("Map/Road/Mesh/" + name + ".mesh", s.str());
    };
    // Gives strips of 3, 6, 15, 30 and 60; the last is the long chunk and equals the drawn
    // distance set in SetUp.
    for (int units : {1, 2, 5, 10, 20}) quad("Unit" + std::to_string(units), kUnit * units);
    for (int i = 1; i <= 3; ++i) quad("Tail" + std::to_string(i), 0.75f * i);
    Write("Map/Road/Mesh/Road.mat",
          R"({"shader": "Unlit", "colors": {"_Color": [0.4, 0.4, 0.5, 1]}})");
    auto mesh = [](const std::string& name) {
      return R"({"asset": "Map/Road/Mesh/)" + name + R"(", "kind": "Mesh"})";
    };
    // The inactive Look child holds the material that the chunk templates take over, while the
    // meshes come from the component's own fields.
    Write("Map/Road/Mesh.prefab", R"({
      "name": "Mesh",
      "components": [{
        "type": "RoadItem", "RoadUnitLength": 3, "coliderZ": 0.5,
        "colliderParent": {"ref": "Collider"}, "meshTemplate": {"ref": "Look"},
        "mesh_1": )" + mesh("Unit1") + R"(, "mesh_2": )" +
                                      mesh("Unit2") + R"(, "mesh_5": )" + mesh("Unit5") + R"(,
        "mesh_10": )" + mesh("Unit10") +
                                      R"(, "mesh_Max": )" + mesh("Unit20") + R"(,
        "splitMesh": [)" + mesh("Tail1") +
                                      "," + mesh("Tail2") + "," + mesh("Tail3") + R"(]
      }],
      "children": [
        {"name": "Collider", "components": [{"type": "BoxCollider", "size": [4, 0.2, 1]}]},
        {"name": "Look", "active": false, "components": [
          {"type": "MeshFilter"},
          {"type": "MeshRenderer", "materials": [{"asset": "Map/Road/Mesh/Road", "kind": "Material"}]}]}
      ]
    })");
  }

  // A road on its own, placed over [start, end] ms.
  RoadItem* Placed(int start, int end, float unit = kUnit) {
    auto* road = engine::GameObject::New("Road")->AddComponent<RoadItem>();
    // No prefab fills in this road, so its unit and tail slots are set by hand before Init. Three
    // slots divide a unit into four steps: 0.75 for a unit of 3, 2.5 for a unit of 10. The slots
    // themselves stay empty.
    road->RoadUnitLength = unit;
    road->splitMesh.resize(3);
    auto item = std::make_shared<MapItem>();
    item->MapID = kMesh;
    item->startTime = start;
    item->endTime = end;
    road->Init(item, MapCore::_GetMapSetting(kMesh));
    items_.push_back(item);
    return road;
  }

  // "kind@z" of each placed chunk, then "tail i@z" or "no tail".
  static std::string Chunks(const RoadItem& road) {
    // The lookup by instance ID throws for a chunk with no recorded kind, so call this before such
    // a record is erased.
    std::ostringstream s;
    for (const auto& chunk : road.roadItems_New)
      s << RoadItem::instanceIDAndType().at(chunk->GetInstanceID()) << "@"
        << chunk->transform()->localPosition().z << " ";
    if (road.spliteRoadItem)
      s << "tail" << road.splitIndex << "@" << road.spliteRoadItem->transform()->localPosition().z;
    else
      s << "no tail";
    return s.str();
  }

  // Idle clones in the pool of a chunk kind (or of tail piece `tail`) of the mesh road.
  static int Idle(int kind, int tail = -1) {
    // Chunk templates are cached under the prefab path by kind, tail templates under the same path
    // with "Split_" in front, by index from 0. When a tail is asked for, `kind` is ignored.
    auto& cache = RoadItem::templateCache_New()[tail < 0 ? "Map/Road/Mesh" : "Split_Map/Road/Mesh"];
    engine::GameObject* templateObj = cache[tail < 0 ? kind : tail].get();
    // -1 means no template or no pool, which keeps it apart from 0, a pool with all its clones in
    // use.
    if (!templateObj) return -1;
    HTemplateObjectPool* pool =
        HObjectPool::Instance()->templateObject[templateObj->GetInstanceID()].get();
    return pool ? pool->idleCount() : -1;
  }

  // Keeps the items made by Placed alive until the test ends, since the caller receives only the
  // road.
  std::vector<MapItemPtr> items_;
};

TEST_F(RoadItemTest, SegmentsAreCutIntoChunksOfTenFiveTwoAndOneUnitsAndTheNearestTail) {
  struct Case {
    const char* name;
    int endMs;
    float angle;
    float unit;
    int itemCount;
    std::string chunks;
  };
  // Length is endMs / 100 divided by the cosine of the angle, and what is left after the whole
  // units goes to the nearest tail step. 875 ms is 8.75: two units leave 2.75, nearer to 3 than to
  // 2.25, so a third unit is laid. At 60 degrees 500 ms is 10 long: three units and a tail of 1.
  // With a unit of 10, 1375 ms leaves 3.75, halfway between 2.5 and 5, and takes 5.
  const Case cases[] = {
      {"every kind, then the piece nearest a tail of 1", 5500, 0, 3, 18,
       "10@0 5@30 2@45 1@51 tail0@54"},
      {"a tail nearer to 0 than to the shortest piece takes none", 625, 0, 3, 2, "2@0 no tail"},
      {"a tail within half a step of a unit is one more unit", 875, 0, 3, 3, "2@0 1@6 no tail"},
      {"the longest piece for a tail of 2", 500, 0, 3, 1, "1@0 tail2@3"},
      {"a tail exactly between two pieces takes the longer", 1375, 0, 10, 1, "1@0 tail1@10"},
      {"units count along the slope", 500, 60, 3, 3, "2@0 1@6 tail0@9"},
      {"as many units as are drawn at once: ordinary chunks", 6125, 0, 3, 20,
       "10@0 10@30 tail1@60"},
      {"one more: the long chunk and the tail at the segment's end", 6375, 0, 3, 21,
       "-1@0 tail0@63"},
  };
  for (const Case& c : cases) {
    GameSetting::Instance()->Angle = c.angle;
    RoadItem* road = Placed(0, c.endMs, c.unit);
    // The window is far wider than the segment, so its edges play no part in the cut.
    road->UpdateRoad(100000, -5000);
    EXPECT_EQ(road->itemCount, c.itemCount) << c.name;
    EXPECT_EQ(Chunks(*road), c.chunks) << c.name;
    EXPECT_TRUE(road->build) << c.name;
    road->ClearRoad();
  }
  EXPECT_EQ(engineLog().Count(engine::LogType::Error), 0);
}

TEST_F(RoadItemTest, TheLongChunkSlidesInWholeUnitsBehindTheTrailingEdgeUpToTheSegmentsEnd) {
  // 30 units from z 50 (5 s) to 140 (14 s); the long chunk of 20 units ends at the segment's
  // end once it sits at local z 90 - 60 = 30.
  RoadItem* road = Placed(5000, 14000);
  struct Step {
    int windowEnd;  // ms
    float z;
  };
  // The distance past the start is rounded down to whole units and held between 0 and 30. At 6490
  // ms the edge is 14.9 past z 50, which is four units, so 12; at 9900 ms it is 49 past and stops
  // at 30.
  const Step steps[] = {
      {-500, 0},  {5000, 0},   // not yet past the segment's start
      {5200, 0},  {5300, 3},   // 2 units past: no whole unit yet; 3: one
      {6490, 12}, {7000, 18},  // whole units only
      {8000, 30}, {9900, 30},  // never past the segment's end
      {4000, 0},               // back before the start: at the origin again
  };
  for (const Step& s : steps) {
    road->UpdateRoad(100000, s.windowEnd);
    // One road goes through all the steps, so a count of 1 shows that the long chunk is moved and
    // no second one is added.
    ASSERT_EQ(road->roadItems_New.size(), 1u);
    EXPECT_FLOAT_EQ(road->roadItems_New[0]->transform()->localPosition().z, s.z) << s.windowEnd;
  }
  EXPECT_FLOAT_EQ(road->clampStartZPos, 30);
}

TEST_F(RoadItemTest, ChunksAreTakenFromTheirPoolsWhenTheWindowReachesASegmentAndGiveBackAfter) {
  // Two segments of 6 units and a tail of 2 (a 5, a 1 and the longest piece each), both live
  // from 0 s to 2.5 s of song time.
  song = SongWithMap("Chunks", {"8,0,2000,0", "8,4000,6000,0", "1,6000,20000,0"});
  Prepare(song);
  const int kinds[] = {RoadItem::kLongChunk, 10, 5, 2, 1};
  for (int kind : kinds) EXPECT_EQ(Idle(kind), RoadItem::kPreloadCount) << kind;
  for (int tail = 0; tail < 3; ++tail) EXPECT_EQ(Idle(0, tail), RoadItem::kPreloadCount) << tail;
  // The first placement reaches only to -1000 ms, short of the first segment's start at 0.
  EXPECT_TRUE(Live().empty());

  core->GameStart(song);
  // Window steps come every half second, so the one in force may be up to 0.5 s old. The times
  // waited for here leave that margin: at -0.25 s the leading edge is at most 3750 ms, before the
  // second segment's 4000.
  ASSERT_TRUE(
      world->RunUntil([&] { return core->GetTrackTime() >= -0.25f; }, 200, run_core_test::kDt));
  EXPECT_EQ(Live(), (Lines{"8:0-2000"}));
  auto* first = dynamic_cast<RoadItem*>(Segment(0).roadInstance.get());
  ASSERT_TRUE(first);
  EXPECT_EQ(Chunks(*first), "5@0 1@15 tail2@18");
  EXPECT_EQ(first->newMesh->transform()->childCount(), 3);
  EXPECT_EQ(Idle(5), 1);
  EXPECT_EQ(Idle(1), 1);
  EXPECT_EQ(Idle(0, 2), 1);
  EXPECT_EQ(Idle(10), 2);

  ASSERT_TRUE(
      world->RunUntil([&] { return core->GetTrackTime() >= 1.5f; }, 200, run_core_test::kDt));
  EXPECT_EQ(Live(), (Lines{"8:0-2000", "8:4000-6000"}));
  // Each live segment holds one chunk of 5, which uses up the preloaded two.
  EXPECT_EQ(Idle(5), 0);

  ASSERT_TRUE(
      world->RunUntil([&] { return core->GetTrackTime() >= 3.5f; }, 200, run_core_test::kDt));
  EXPECT_EQ(Live(), (Lines{"8:4000-6000", "1:6000-20000"}));
  EXPECT_EQ(Idle(5), 1);
  EXPECT_EQ(first->newMesh->transform()->childCount(), 0);
  EXPECT_FALSE(first->build);

  ASSERT_TRUE(world->RunUntil([&] { return core->GetTrackTime() >= 9; }, 200, run_core_test::kDt));
  // Everything back, and nothing made beyond the preloaded pairs.
  for (int kind : kinds) EXPECT_EQ(Idle(kind), RoadItem::kPreloadCount) << kind;
  for (int tail = 0; tail < 3; ++tail) EXPECT_EQ(Idle(0, tail), RoadItem::kPreloadCount) << tail;
}

TEST_F(RoadItemTest, ChunkTemplatesCarryTheTemplatesMeshesAndLookUnderOneHiddenHolder) {
  Prepare(SongWithMap("Templates", {"8,0,2000,0", "1,2000,20000,0"}));
  engine::GameObject* holder = RoadItem::TemplateParent();
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->name(), "RoadMeshTemplate");
  EXPECT_FALSE(holder->activeSelf());
  struct Case {
    std::string key;
    int kind;
    const char* name;
    const char* mesh;
  };
  // Tail indices count from 0, so index 2 is the mesh Tail3. Kind -1 is the long chunk.
  const Case cases[] = {
      {"Map/Road/Mesh", -1, "-1Mesh_-1", "Unit20"},
      {"Map/Road/Mesh", 10, "10Mesh_10", "Unit10"},
      {"Map/Road/Mesh", 1, "1Mesh_1", "Unit1"},
      {"Split_Map/Road/Mesh", 2, "S_Mesh_2", "Tail3"},
  };
  for (const Case& c : cases) {
    engine::GameObject* t = RoadItem::templateCache_New()[c.key][c.kind].get();
    ASSERT_TRUE(t) << c.name;
    EXPECT_EQ(t->name(), c.name);
    EXPECT_EQ(t->transform()->parent(), holder->transform()) << c.name;
    EXPECT_EQ(t->GetComponent<engine::MeshFilter>()->sharedMesh()->name(), c.mesh) << c.name;
    const auto materials = t->GetComponent<engine::MeshRenderer>()->sharedMaterials();
    ASSERT_EQ(materials.size(), 1u) << c.name;
    EXPECT_EQ(materials[0]->name(), "Road") << c.name;
  }
}

TEST_F(RoadItemTest, AChunkWithoutARecordedKindIsDroppedWithAnError) {
  RoadItem* road = Placed(0, 500);
  road->UpdateRoad(100000, -5000);
  // Read before the record is erased below, because Chunks would throw afterwards.
  ASSERT_EQ(Chunks(*road), "1@0 tail2@3");
  engine::GameObject* chunk = road->roadItems_New[0].get();
  // ClearRoad finds a chunk's pool through this record; without it the chunk can't be given back,
  // but the road must still empty its list.
  RoadItem::instanceIDAndType().erase(chunk->GetInstanceID());
  const int idleBefore = Idle(1);
  road->ClearRoad();
  EXPECT_EQ(Errors("出错,无法获取对应InstanceID的网格类型!"), 1);
  EXPECT_TRUE(road->roadItems_New.empty());
  EXPECT_EQ(Idle(1), idleBefore);  // not given back
  EXPECT_FALSE(road->build);
}

TEST_F(RoadItemTest, TheColliderSpansTheSegmentAndTheChildAnimVariantForgetsItsPlayOnClear) {
  auto* road = engine::GameObject::New("Anim")->AddComponent<RoadItem_ChildAnim>();
  auto* collider = engine::GameObject::New("Collider");
  collider->transform()->SetParent(road->transform(), false);
  road->colliderParent = collider;
  road->coliderZ = 0.5f;
  road->RoadUnitLength = kUnit;
  auto item = std::make_shared<MapItem>();
  item->startTime = 1000;
  item->endTime = 3000;
  road->Init(item, MapCore::_GetMapSetting(kMesh));
  EXPECT_EQ(collider->transform()->localPosition(), engine::Vector3(0, 0, 0.5f));
  // 2000 ms at 10 units a second is 20 long, and Init stretches the collider along z by that.
  EXPECT_EQ(collider->transform()->localScale(), engine::Vector3(1, 1, 20));
  road->UpdateRoad(100000, -5000);
  // No tail pieces: a tail of 2 is within half a unit of 3, so one more unit.
  EXPECT_EQ(Chunks(*road), "5@0 2@15 no tail");
  // Stands for an animation that has been played; a value other than -1 makes the reset visible.
  road->playIndex = 4;
  road->ClearRoad();
  EXPECT_EQ(road->playIndex, -1);
  EXPECT_TRUE(road->roadItems_New.empty());
}

}  // namespace
}  // namespace map_test
