/*
 * Places the shipped mesh road at the shipped slope angle and measures in world space whether its
 * pieces and its collider lie on the height that GameCore computes. The first segment is made live
 * directly with a very wide window, so no song has to play. Its pieces are then followed from the
 * segment's start to its end, each beginning where the one before stopped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "../core/run_core_fixture.h"
#include "engine/app/app_state.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "run/map/map_core.h"
#include "run/map/road_item.h"

namespace map_test {
namespace {

// The shipped mesh-chunk road on the shipped slope: its chunks and its collider lie on the road
// height the player and the points use.
class ShippedMeshRoadTest : public run_core_test::RunCoreTest {
 protected:
  void SetUp() override {
    RunCoreTest::SetUp();
    GameSetting::Instance()->Angle = ShippedAngle();
    // Puts the player 1 above the road at the current song time, using the same height and depth
    // functions the road is measured against.
    player.follow = [this] {
      const float t = core->GetTrackTime();
      return engine::Vector3(0, GameCore::TimeToYPos(t) + 1, GameCore::TimeToZpos(t));
    };
    MapCore::_LoadMapSetting(
        "MapID,name,color,variableLength,length,unitlength,prefab\n"
        "1,Mesh,,True,0,0,Map/Road/Road_Mesh\n");
  }

  static float ShippedAngle() {
    // A missing file, broken JSON or an absent Angle throws here, so the test fails instead of
    // running on some default slope.
    std::ifstream in(engine::App().assetsRoot + "/Resources/Setting/GameSetting.asset");
    return nlohmann::json::parse(in).at("Angle").get<float>();
  }

  // How far `world` lies above or below the road.
  static float OffRoad(const engine::Vector3& world) {
    return world.y - GameCore::ZToYPos(world.z);
  }
};

TEST_F(ShippedMeshRoadTest, ChunksAndColliderRunDownTheSlopeOnTheRoadHeight) {
  // Two segments, the first 7 s long: chunks of 10, 5 and 2 units and a tail piece.
  auto row = MakeSong("Mesh road", kChart, 20);
  // The second row keeps the measured segment from being the last one, whose end is tied to the
  // end of the song.
  auto* map = world->CreateObject<engine::TextAsset>(
      std::string("MapID,startTime,endTime,yChange\n1,0,7000,0\n1,7000,20000,0"));
  row->mapAsset = map;
  Prepare(row);
  MapItem& segment = *MapCore::mapItems()->at(0);
  segment.UpdateRoadItem(100000, -5000);
  auto* road = dynamic_cast<RoadItem*>(segment.roadInstance.get());
  ASSERT_TRUE(road);
  ASSERT_TRUE(road->build);
  // At least two chunks are needed for a joint between chunks to be checked.
  ASSERT_GE(road->roadItems_New.size(), 2u);

  float lastEnd = road->startZ;
  std::vector<engine::GameObject*> pieces;
  for (const auto& chunk : road->roadItems_New) pieces.push_back(chunk.get());
  // The tail goes last because it lies behind the chunks, and the loop below expects the pieces in
  // road order.
  if (road->spliteRoadItem) pieces.push_back(road->spliteRoadItem.get());
  for (engine::GameObject* piece : pieces) {
    const engine::Mesh* mesh = piece->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh) << piece->name();
    // Relies on the vertex order of the meshes: the first vertex must lie on the near edge of the
    // surface and the last on the far edge.
    const engine::Vector3 start = piece->transform()->TransformPoint(mesh->vertices().front());
    const engine::Vector3 end = piece->transform()->TransformPoint(mesh->vertices().back());
    EXPECT_NEAR(OffRoad(start), 0, 1e-3f) << piece->name();
    EXPECT_NEAR(OffRoad(end), 0, 1e-3f) << piece->name();
    EXPECT_NEAR(start.z, lastEnd, 1e-3f) << piece->name();  // end to end
    lastEnd = end.z;
  }
  // The drawn road ends within half a tail step of the segment's end.
  EXPECT_NEAR(lastEnd, road->endZ, road->spliteLength / 2);

  auto* collider = road->colliderParent->GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(collider);
  // With x left at 0, the two points below are the middles of the near and far edges of the box's
  // top face, and TransformPoint applies the stretch and the slope to them.
  const engine::Vector3 half(0, collider->size().y / 2, collider->size().z / 2);
  const engine::Vector3 top0 = collider->transform()->TransformPoint(
      collider->center() + engine::Vector3(0, half.y, -half.z));
  const engine::Vector3 top1 = collider->transform()->TransformPoint(
      collider->center() + engine::Vector3(0, half.y, half.z));
  EXPECT_NEAR(top0.z, road->startZ, 1e-3f);
  EXPECT_NEAR(top1.z, road->endZ, 1e-2f);
  EXPECT_NEAR(OffRoad(top0), 0, 1e-3f);
  EXPECT_NEAR(OffRoad(top1), 0, 1e-2f);
  EXPECT_EQ(testing_support::EngineTest::log->Count(engine::LogType::Error), 0)
      << testing::PrintToString(testing_support::EngineTest::log->Messages(engine::LogType::Error));
}

}  // namespace
}  // namespace map_test
