#include <gtest/gtest.h>

#include "map_fixture.h"
#include "run/map/init_offset.h"

namespace map_test {
namespace {

class InitOffsetTest : public MapTest {};

// At song time -5 s (base speed 10, 45 degrees) the road lies at z -50, height 50 plus steps.
TEST_F(InitOffsetTest, SceneryKeepsItsPlaceBesideTheRoadsFirstMoment) {
  engine::GameObject* go = engine::GameObject::New("Hill");
  go->transform()->set_position(engine::Vector3(3, 1, 2));
  auto* offset = go->AddComponent<InitOffset>();
  Frames(1);  // Start
  EXPECT_EQ(offset->startInit, engine::Vector3(3, 1, 2));
  EXPECT_NEAR(go->transform()->position().y, 51, 1e-4);
  EXPECT_NEAR(go->transform()->position().z, -48, 1e-4);

  // The next run's start moves it again from where it started, on the heights of the map in
  // place then (the song's own map is built after this moment).
  MapCore::_LoadMap(MapText({"1,-9000,0,2"}));
  Prepare(SongWithMap("Later", {"1,-9000,0,7"}));
  EXPECT_NEAR(go->transform()->position().x, 3, 1e-4);
  EXPECT_NEAR(go->transform()->position().y, 53, 1e-4);
  EXPECT_NEAR(go->transform()->position().z, -48, 1e-4);
}

}  // namespace
}  // namespace map_test
