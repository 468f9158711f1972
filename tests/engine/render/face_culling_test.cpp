#include <gtest/gtest.h>

#include <optional>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/world_render_fixture.h"

namespace engine {
namespace {

using namespace rendertest;

TEST_F(WorldRenderTest, MaterialsThatCullLeaveOutTheFacesTheyName) {
  struct Case {
    const char* name;
    std::optional<float> cull;  // the material's "_Cull", unset when empty
    bool facingShown, awayShown;
  };
  const Case cases[] = {
      {"no cull setting draws both", std::nullopt, true, true},
      {"cull off draws both", 0.0f, true, true},
      {"cull front leaves the facing side out", 1.0f, false, true},
      {"cull back leaves the far side out", 2.0f, true, false},
  };
  for (const Case& c : cases) {
    for (bool facing : {true, false}) {
      RestartWorld();
      Screen::SetResolution(64, 64);
      Camera* cam = MakeCamera("Main", Color::black());
      cam->transform()->set_position({0, 0, -5});
      // A square across the view, wound clockwise as the camera sees it when facing.
      auto* mesh = world->CreateObject<Mesh>();
      mesh->set_vertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
      mesh->set_triangles(facing ? std::vector<int>{0, 1, 2, 0, 2, 3}
                                 : std::vector<int>{0, 2, 1, 0, 3, 2});
      Material* m = Material::Create(Shader::Find("Unlit"));
      m->set_color(Color::red());
      if (c.cull) m->SetFloat("_Cull", *c.cull);
      GameObject* go = GameObject::New("Square");
      go->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
      go->AddComponent<MeshRenderer>()->set_sharedMaterial(m);
      const bool shown = facing ? c.facingShown : c.awayShown;
      EXPECT_TRUE(Pixel(FrameAndRender(), 32, 32, shown ? kRed : kBlack))
          << c.name << (facing ? ", facing the camera" : ", facing away");
    }
  }
}

TEST_F(WorldRenderTest, ACulledClosedMeshShowsItsInsideFromWithin) {
  // A box around the camera: culling its back faces would hide every wall seen from inside,
  // culling the front ones shows them; the same box seen from outside is the other way round.
  auto* mesh = world->CreateObject<Mesh>();
  // The face towards -z of a cube of side 2, clockwise seen from outside (from -z).
  mesh->set_vertices({{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}});
  mesh->set_triangles({0, 1, 2, 0, 2, 3});
  Material* m = Material::Create(Shader::Find("Unlit"));
  m->set_color(Color::green());
  GameObject* go = GameObject::New("Box");
  go->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
  go->AddComponent<MeshRenderer>()->set_sharedMaterial(m);
  Camera* cam = MakeCamera("Main", Color::black());
  struct Case {
    const char* name;
    float cameraZ, yaw, cull;
    Color32 expected;
  };
  const Case cases[] = {
      {"outside, back culled", -5, 0, 2, kGreen},
      {"inside looking back at it, back culled", 0, 180, 2, kBlack},
      {"inside looking back at it, front culled", 0, 180, 1, kGreen},
  };
  for (const Case& c : cases) {
    cam->transform()->set_position({0, 0, c.cameraZ});
    cam->transform()->set_rotation(Quaternion::Euler(0, c.yaw, 0));
    m->SetFloat("_Cull", c.cull);
    EXPECT_TRUE(Pixel(FrameAndRender(), 32, 32, c.expected)) << c.name;
  }
}

}  // namespace
}  // namespace engine
