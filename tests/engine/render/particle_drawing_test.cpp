#include <gtest/gtest.h>

#include "engine/assets/texture2d.h"
#include "engine/math/gradient.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/world_render_fixture.h"

namespace engine {
namespace {

using namespace rendertest;

// An orthographic camera at the origin looking along +z, one unit per pixel (the origin at
// pixel 32, 32), and a particle system 5 units ahead that makes particles only when told.
class ParticleDrawingTest : public WorldRenderTest {
 protected:
  void SetUp() override {
    WorldRenderTest::SetUp();
    cam = MakeCamera("Main", Color::black());
    cam->orthographic = true;
    cam->orthographicSize = 32;
    GameObject* go = GameObject::New("Fx");
    go->SetActive(false);
    go->transform()->set_position({0, 0, 5});
    system = go->AddComponent<ParticleSystem>();
    system->main().playOnAwake = false;
    system->main().startSpeed = 0.0f;
    system->main().startSize = 8.0f;
    system->main().startLifetime = 2.0f;
    system->emission().enabled = false;
    system->shape().enabled = false;  // born at the system's origin
    renderer = go->AddComponent<ParticleSystemRenderer>();
    go->SetActive(true);
  }

  // The columns of row `y` that are not black.
  static std::pair<int, int> LitColumns(const RasterTarget& t, int y) {
    int first = -1, last = -1;
    for (int x = 0; x < t.width(); ++x)
      if (t.GetPixel(x, y) != kBlack) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last};
  }

  Camera* cam = nullptr;
  ParticleSystem* system = nullptr;
  ParticleSystemRenderer* renderer = nullptr;
};

TEST_F(ParticleDrawingTest, BillboardsTakeTheirColourAndSizeOverLife) {
  Gradient fade;
  fade.SetKeys({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {1, 1}});
  system->colorOverLifetime().enabled = true;
  system->colorOverLifetime().color = fade;
  system->sizeOverLifetime().enabled = true;
  system->sizeOverLifetime().size = MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 0.5f));
  system->Emit(1);

  // Just born: 8 units wide, red.
  RasterTarget born = FrameAndRender();
  EXPECT_EQ(LitColumns(born, 32), std::make_pair(28, 35));
  EXPECT_EQ(LitColumns(born, 28).first, 28);
  EXPECT_EQ(LitColumns(born, 27).first, -1);
  EXPECT_TRUE(Pixel(born, 32, 32, kRed, 3));

  // Half its life later: three quarters of the size, half way to blue.
  Step(59);
  RasterTarget half = FrameAndRender();
  EXPECT_EQ(LitColumns(half, 32), std::make_pair(29, 34));
  EXPECT_EQ(LitColumns(half, 28).first, -1);
  EXPECT_TRUE(Pixel(half, 32, 32, Color32(128, 0, 128, 255), 3));

  // Gone with the particle.
  Step(60);
  EXPECT_EQ(LitColumns(FrameAndRender(), 32).first, -1);
}

TEST_F(ParticleDrawingTest, BillboardsFaceTheCameraWhereverItLooks) {
  // Seen from the side, a flat quad would vanish; a billboard stays a full square.
  cam->transform()->set_position({-10, 0, 5});
  cam->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  system->Emit(1);
  RasterTarget t = FrameAndRender();
  EXPECT_EQ(LitColumns(t, 32), std::make_pair(28, 35));
  EXPECT_TRUE(Pixel(t, 32, 35, kWhite));

  renderer->renderMode = ParticleSystemRenderMode::HorizontalBillboard;
  EXPECT_EQ(LitColumns(FrameAndRender(), 35).first, -1);
  renderer->renderMode = ParticleSystemRenderMode::None;
  EXPECT_EQ(LitColumns(FrameAndRender(), 32).first, -1);
}

TEST_F(ParticleDrawingTest, TheMaterialGivesTextureTintAndBlending) {
  // A green wall behind the particles.
  auto* wall = world->CreateObject<Mesh>();
  wall->set_vertices({{-32, -32, 9}, {-32, 32, 9}, {32, 32, 9}, {32, -32, 9}});
  wall->set_triangles({0, 1, 2, 0, 2, 3});
  GameObject* back = GameObject::New("Wall");
  back->AddComponent<MeshFilter>()->set_sharedMesh(wall);
  Material* green = Material::Create(Shader::Find("Unlit"));
  green->set_color(Color::green());
  back->AddComponent<MeshRenderer>()->set_sharedMaterial(green);

  // Left half opaque white, right half transparent.
  auto* tex = world->CreateObject<Texture2D>(2, 1);
  tex->SetPixel(0, 0, Color::white());
  tex->SetPixel(1, 0, Color::clear());
  struct Case {
    const char* name;
    const char* shader;
    Color tint;
    Color32 left;
  };
  const Case cases[] = {
      {"alpha blended, tinted red", "Particles/Alpha Blended", Color::red(), kRed},
      {"additive red over green", "Particles/Additive", Color::red(), Color32(255, 255, 0, 255)},
      {"half-transparent tint", "Particles/Alpha Blended", Color(1, 0, 0, 0.5f),
       Color32(128, 128, 0, 255)},
  };
  system->Emit(1);
  for (const Case& c : cases) {
    Material* m = Material::Create(Shader::Find(c.shader));
    m->set_color(c.tint);
    m->set_mainTexture(tex);
    renderer->set_sharedMaterial(m);
    RasterTarget t = FrameAndRender();
    EXPECT_TRUE(Pixel(t, 29, 32, c.left, 2)) << c.name;
    EXPECT_TRUE(Pixel(t, 34, 32, kGreen)) << c.name << ": the texture's clear half";
  }
}

}  // namespace
}  // namespace engine
