// Cost of drawing a phone-sized frame with the software renderer: a full-screen UI of about
// fifty images over a few lit meshes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/screen.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture2d.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/raster_target.h"
#include "engine/render/raster_workers.h"
#include "engine/render/shader.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace engine;

// Each face gets its own four vertices instead of sharing the cube's eight corners, so every face
// has one flat normal and the full 0 to 1 texture range. Six faces give 24 vertices and 36
// indices.
Mesh* Cube(World& world) {
  auto* mesh = world.CreateObject<Mesh>();
  std::vector<Vector3> v;
  std::vector<Vector3> n;
  std::vector<Vector2> uv;
  std::vector<int> tris;
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a)
    for (float s : {-1.0f, 1.0f}) {
      // The other two axes follow cyclically and span the face: for a = 1 the normal runs along y,
      // u is z and w is x.
      Vector3 normal = axes[a] * s, u = axes[(a + 1) % 3], w = axes[(a + 2) % 3];
      // Taken before the four pushes, so the indices added below refer to this face's own corners.
      int start = static_cast<int>(v.size());
      for (Vector2 c : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)}) {
        v.push_back(normal + u * c.x + w * c.y);
        n.push_back(normal);
        uv.push_back(Vector2((c.x + 1) * 0.5f, (c.y + 1) * 0.5f));
      }
      tris.insert(tris.end(), {start, start + 1, start + 2, start, start + 2, start + 3});
    }
  mesh->set_vertices(v);
  mesh->set_normals(n);
  mesh->set_uv(uv);
  mesh->set_triangles(tris);
  return mesh;
}

// Squares are 8 texels wide. Texel (0, 0) has an even sum and gets the blue at alpha 0.7; (8, 0)
// has an odd sum and gets the opaque colour, so one image mixes see-through and solid pixels.
Sprite* Checker(World& world) {
  auto* tex = world.CreateObject<Texture2D>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      tex->SetPixel(x, y,
                    ((x / 8 + y / 8) % 2) ? Color(1, 0.8f, 0.2f, 1) : Color(0.2f, 0.4f, 1, 0.7f));
  auto* sprite = world.CreateObject<Sprite>();
  sprite->texture = tex;
  sprite->rect = Rect(0, 0, 64, 64);
  return sprite;
}

Image* AddImage(Component* parent, Vector2 pos, Vector2 size, Color color, Sprite* sprite) {
  GameObject* go = GameObject::New("Image");
  go->set_layer(5);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetParent(parent->transform(), false);
  rt->set_anchoredPosition(pos);
  rt->set_sizeDelta(size);
  auto* image = go->AddComponent<Image>();
  image->set_color(color);
  image->set_sprite(sprite);
  return image;
}

void BM_SoftwareRenderPhoneFrame(benchmark::State& state) {
  Log::SetEcho(false);
  World world;
  Screen::SetResolution(1080, 1920);
  auto* cam = GameObject::New("Main Camera")->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->transform()->set_position({0, 2, -12});
  Material* material = Material::Create(Shader::Find("Standard"));
  Sprite* checker = Checker(world);
  material->set_mainTexture(checker->texture.get());
  Mesh* cube = Cube(world);
  // The four cubes share one mesh and one material and differ only in placement: x runs -4.5,
  // -1.5, 1.5, 4.5, while depth and turn grow with i.
  for (int i = 0; i < 4; ++i) {
    GameObject* go = GameObject::New("Cube");
    go->transform()->set_position({-4.5f + 3.0f * static_cast<float>(i), 0, static_cast<float>(i)});
    go->transform()->set_rotation(Quaternion::Euler(20, 35.0f * static_cast<float>(i), 0));
    go->AddComponent<MeshFilter>()->set_sharedMesh(cube);
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(material);
  }

  GameObject* root = GameObject::New("Canvas");
  root->set_layer(5);
  auto* canvas = root->AddComponent<Canvas>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->set_uiScaleMode(ScaleMode::ScaleWithScreenSize);
  // The reference equals the screen resolution set above, so the scale is 1 and the sizes below
  // are in pixels.
  scaler->set_referenceResolution({1080, 1920});
  AddImage(canvas, {0, 0}, {1080, 1920}, Color(1, 1, 1, 0.35f), nullptr);  // a full-screen tint
  // Starts at 1 for the tint; the 7 by 7 grid brings the count to 50.
  int images = 1;
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 7; ++col, ++images) {
      // Centres run from -450 to 450 across and -780 to 780 up. With 140 x 240 tiles the outer
      // edges reach 520 and 900, inside the screen's half size of 540 x 960.
      Vector2 pos(-450.0f + 150.0f * static_cast<float>(col),
                  -780.0f + 260.0f * static_cast<float>(row));
      // Tiles whose row and column add up to a multiple of 3, 17 of the 49, are drawn at alpha 0.6
      // on top of the sprite's own alpha.
      AddImage(canvas, pos, {140, 240}, Color(1, 1, 1, (row + col) % 3 ? 1.0f : 0.6f), checker);
    }
  world.Frame(1.0 / 60.0);  // the canvas update builds the meshes

  RasterTarget target(1080, 1920);
  // Argument 0: on the calling thread alone; 1: with the window's workers.
  std::unique_ptr<RasterWorkers> workers;
  // Created ahead of the timed loop, so building the workers is not part of the measured time.
  if (state.range(0)) workers = std::make_unique<RasterWorkers>();
  for (auto _ : state) {
    // The world is not stepped here, so each iteration draws the same scene and the time holds no
    // update work.
    WorldRenderer::RenderScreen(target, workers.get());
    benchmark::DoNotOptimize(target.colors().data());
  }
  state.counters["images"] = images;
  state.counters["pixels"] = 1080 * 1920;
  state.counters["threads"] = workers ? workers->parallelism() : 1;
}
BENCHMARK(BM_SoftwareRenderPhoneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
