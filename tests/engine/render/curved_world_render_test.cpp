#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/platform/curved_world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/raster_test_util.h"
#include "engine/render/shader.h"
#include "engine/render/world_render_fixture.h"

namespace engine {
namespace {

using namespace rendertest;

// A road seen from straight above: one unit per pixel, screen up is +z, the road's start at
// pixel row 2.
class CurvedWorldRenderTest : public WorldRenderTest {
 protected:
  void SetUp() override {
    WorldRenderTest::SetUp();
    Camera* cam = MakeCamera("Main", Color::black());
    cam->orthographic = true;
    cam->orthographicSize = 32;
    cam->transform()->set_position({0, 10, 30});
    cam->transform()->set_eulerAngles({90, 0, 0});
    MakeRoad();
    kit = GameObject::New("CurvedWorld")->AddComponent<CurvedWorld>();
  }

  // 4 wide, 60 long, one vertex pair per unit so the bend shows along it.
  void MakeRoad() {
    auto* mesh = world->CreateObject<Mesh>();
    std::vector<Vector3> v;
    std::vector<int> tris;
    for (int z = 0; z <= 60; ++z) {
      v.push_back({-2, 0, static_cast<float>(z)});
      v.push_back({2, 0, static_cast<float>(z)});
      if (z > 0) {
        const int a = 2 * (z - 1);
        tris.insert(tris.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
      }
    }
    mesh->set_vertices(v);
    mesh->set_triangles(tris);
    GameObject* road = GameObject::New("Road");
    road->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
    road->AddComponent<MeshRenderer>()->set_sharedMaterial(Material::Create(Shader::Find("Unlit")));
  }

  CurvedWorld* kit = nullptr;
};

TEST_F(CurvedWorldRenderTest, TheRoadIsDrawnWhereTheBendPutsIt) {
  struct Case {
    const char* name;
    std::function<void(CurvedWorld&)> bend;
    // Far along the road (z 58, row 60): which of three columns it covers.
    bool left, centre, right;
  };
  const Case cases[] = {
      {"no bend: straight ahead", [](CurvedWorld&) {}, false, true, false},
      // 0.001 x 2 x 58^2 = 6.7 units to the left.
      {"a left-right bend turns it left", [](CurvedWorld& k) { k.SetBendLeftRightSize(2); }, true,
       false, false},
      {"a negative size turns it right", [](CurvedWorld& k) { k.SetBendLeftRightSize(-2); }, false,
       false, true},
      {"an offset past the view keeps it straight",
       [](CurvedWorld& k) {
         k.SetBendLeftRightSize(2);
         k.SetBendLeftRightOffset(70);
       },
       false, true, false},
      {"a disabled controller bends nothing",
       [](CurvedWorld& k) {
         k.SetBendLeftRightSize(2);
         k.set_enabled(false);
       },
       false, true, false},
  };
  for (const Case& c : cases) {
    kit->set_enabled(true);
    kit->SetBendLeftRightSize(0);
    kit->SetBendLeftRightOffset(0);
    c.bend(*kit);
    RasterTarget t = FrameAndRender();
    const auto covered = [&](int x) { return t.GetPixel(x, 60) == Color32(kWhite); };
    EXPECT_EQ(covered(25), c.left) << c.name << "\n"
                                   << rastertest::Picture(t, [](Color32 p) { return p == kWhite; });
    EXPECT_EQ(covered(32), c.centre) << c.name;
    EXPECT_EQ(covered(39), c.right) << c.name;
    // Near its start the road has barely moved.
    EXPECT_TRUE(Pixel(t, 32, 6, kWhite)) << c.name;
  }
}

}  // namespace
}  // namespace engine
