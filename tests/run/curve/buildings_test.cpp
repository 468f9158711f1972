/*
 * Checks how scenery goes along with the run: building parts are lifted with the bent road, and
 * looping chunks are moved ahead of the player. A building script puts its drawn parts under
 * holder objects on waking and then sets the holders' positions frame by frame, as far as they are
 * in the camera's range. A loop script compares the player's z with its chunk during play and goes
 * back to the start when the next run is prepared. The road's own curve is closed here, so heights
 * follow from the kit's bend alone.
 */
#include <gtest/gtest.h>

#include "curve_fixture.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "run/curve/building_loop_script_v11.h"
#include "run/curve/building_script_v11.h"

namespace curve_test {
namespace {

using engine::Vector3;

class BuildingsTest : public CurveTest {
 protected:
  void SetUp() override {
    CurveTest::SetUp();
    road->Open = false;  // the kit's own bend: 0.001 x z^2 upwards
    kit->SetBendUpDownSize(1);
    camera = engine::GameObject::New("Camera")->AddComponent<engine::Camera>();
    camera->gameObject()->set_tag("MainCamera");
    camera->farClipPlane = 50;  // parts up to z 85 follow the road
  }

  // A drawn part under `parent` at a local position.
  static engine::GameObject* Part(engine::GameObject* parent, const std::string& name,
                                  Vector3 local) {
    // The parent is set without keeping the world position, and `local` then places the part
    // relative to it. The renderer makes it a drawn part, which the building script looks for.
    engine::GameObject* go = engine::GameObject::New(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->set_localPosition(local);
    go->AddComponent<engine::MeshRenderer>();
    return go;
  }

  engine::Camera* camera = nullptr;
};

TEST_F(BuildingsTest, BuildingPartsHangUnderHoldersThatFollowTheRoadInsideTheCamerasRange) {
  engine::GameObject* building = engine::GameObject::New("Building");
  // Inactive until the parts and `yOffset` are in place, since the script collects its parts when
  // it wakes.
  building->SetActive(false);
  building->transform()->set_position(Vector3(10, 0, 0));
  engine::GameObject* nearPart = Part(building, "Near", Vector3(1, 5, 20));
  engine::GameObject* farPart = Part(building, "Far", Vector3(-2, 3, 100));
  engine::GameObject* marked = Part(building, "Marked", Vector3(0, 0, 30));
  marked->set_tag("Mark01");
  engine::GameObject* sparks = engine::GameObject::New("Sparks");
  sparks->transform()->SetParent(building->transform(), false);
  sparks->AddComponent<engine::ParticleSystem>();
  auto* script = building->AddComponent<BuildingScriptV11>();
  script->yOffset = 2;
  building->SetActive(true);
  Frames(1);

  // Near and Far are collected. Marked is left out for its tag and Sparks for its particle system,
  // so both stay directly under the building.
  ASSERT_EQ(script->transforms.size(), 2u);
  for (engine::GameObject* part : {nearPart, farPart}) {
    engine::Transform* holder = part->transform()->parent();
    EXPECT_EQ(holder->gameObject()->name(), "[Child]");
    EXPECT_EQ(holder->parent(), building->transform());
  }
  EXPECT_EQ(marked->transform()->parent(), building->transform());
  EXPECT_EQ(sparks->transform()->parent(), building->transform());
  // Each holder stands on the building's point (x, yOffset + 1, z), bent: 0.001 x 20^2 up.
  EXPECT_EQ(script->transforms[0].localPoint, Vector3(1, 2, 20));
  // The holder is made at height 2, which is `yOffset`, and the part at height 5 hangs 3 above it.
  // On the road the holder moves to 2 + 1 + 0.4 = 3.4, which carries the part to 6.4. In x it is
  // the building's 10 plus the part's 1.
  const Vector3 nearHolder = nearPart->transform()->parent()->position();
  EXPECT_FLOAT_EQ(nearHolder.x, 11);
  EXPECT_FLOAT_EQ(nearHolder.y, 3 + 0.4f);
  EXPECT_FLOAT_EQ(nearHolder.z, 20);
  // The part keeps its place below the holder: it rises with it.
  EXPECT_FLOAT_EQ(nearPart->transform()->position().y, 5 + 1 + 0.4f);
  // Beyond the camera's far plane + 35 the holder stays where it was made.
  EXPECT_EQ(farPart->transform()->parent()->position(), Vector3(8, 2, 100));

  camera->transform()->set_position(Vector3(0, 0, 30));  // the near part is behind the camera now
  // The doubled bend shows which holders are still updated. The near one would rise to 3.8 but
  // keeps 3.4. The range now reaches z 30 + 50 + 35 = 115, so the far one at 100 is lifted to 23.
  kit->SetBendUpDownSize(2);
  Frames(1);
  EXPECT_FLOAT_EQ(nearPart->transform()->parent()->position().y, 3 + 0.4f);
  EXPECT_FLOAT_EQ(farPart->transform()->parent()->position().y, 3 + 0.001f * 2 * 100 * 100);
}

TEST_F(BuildingsTest,
       ALoopingChunkLeapsAheadByItsRowOnceThePlayerHasPassedItAndReturnsForTheNextRun) {
  engine::GameObject* chunk = engine::GameObject::New("Chunk");
  chunk->SetActive(false);
  chunk->transform()->set_position(Vector3(0, 1, 10));
  auto* loop = chunk->AddComponent<BuildingLoopScriptV11>();
  // Three chunks of 50 make a row of 150, which is the distance of one leap.
  loop->length = 50;
  loop->chunkCount = 3;
  chunk->SetActive(true);
  // 100 is already past the chunk's end at 60, so the first frame shows that being passed is not
  // enough while no run plays.
  float playerZ = 100;
  player.follow = [&] {
    // The height stays one above the road at the current song time whatever `playerZ` is, so
    // moving the player by hand does not make it fall.
    return Vector3(0, GameCore::TimeToYPos(core->GetTrackTime()) + 1, playerZ);
  };
  Frames(1);  // no run plays yet
  EXPECT_FLOAT_EQ(chunk->transform()->position().z, 10);

  PrepareAndStart();
  struct Step {
    float playerZ, chunkZ;
  };
  // The chunk leaps once the player is beyond its z plus its length. 10 + 50 = 60, so 60 itself
  // leaves it and 61 sends it to 160; the next limit is 210, so 200 leaves it and 211 sends it to
  // 310.
  const Step steps[] = {{59, 10}, {60, 10}, {61, 160}, {200, 160}, {211, 310}};
  for (const Step& s : steps) {
    // Set before the frame, because the script reads the player's position while the frame runs.
    playerZ = s.playerZ;
    Frames(1);
    EXPECT_FLOAT_EQ(chunk->transform()->position().z, s.chunkZ) << s.playerZ;
  }
  EXPECT_FLOAT_EQ(loop->currentZ, 310);
  // Preparing a run puts back both the object and `currentZ`. If `currentZ` kept 310, the next run
  // would measure from the wrong place.
  Prepare(song);  // the next run's init
  EXPECT_EQ(chunk->transform()->position(), Vector3(0, 1, 10));
  EXPECT_FLOAT_EQ(loop->currentZ, 10);
}

}  // namespace
}  // namespace curve_test
