// Drawing the labels of a phone-sized screen with the software renderer once their glyphs are
// cached: the time of a frame, the heap allocations it makes and the glyphs it rasterises (none
// in steady play). Argument 0 draws the same quads as plain glyph boxes (no font files), so the
// allocations that drawing real glyphs adds are the difference between the two (none).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/screen.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/raster_target.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/rich_text_label.h"
#include "engine/ui/text/text.h"

#include "allocation_counter.h"

namespace {

using namespace engine;

const char* const kTexts[] = {"Score 12840", "x32 COMBO",    "Perfect!", "关卡 3",  "Level 12",
                              "金币 1,250",  "Tap to start", "最佳 98%", "Revive?", "Next"};

void BM_LabelsFrame(benchmark::State& state) {
  Log::SetEcho(false);
  World world;
  world.MakeCurrent();
  Screen::SetResolution(1080, 1920);
  auto* cam = GameObject::New("Main Camera")->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  GameObject* root = GameObject::New("Canvas");
  root->set_layer(5);
  root->AddComponent<Canvas>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->set_uiScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler->set_referenceResolution({1080, 1920});
  if (state.range(0) == 0) world.System<FontLibrary>().set_fontFiles({});
  for (int i = 0; i < 30; ++i) {
    GameObject* go = GameObject::New("Label" + std::to_string(i));
    go->set_layer(5);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(root->transform(), false);
    rt->set_anchoredPosition({i % 2 ? 250.0f : -250.0f, -900.0f + 60.0f * static_cast<float>(i)});
    rt->set_sizeDelta({500, 60});
    std::string text = kTexts[i % 10];
    if (i % 5 == 4) {
      auto* rich = go->AddComponent<RichTextLabel>();
      rich->set_fontSize(40);
      rich->set_text("<color=#FFD700>" + text + "</color> <b>+5</b>");
    } else {
      auto* label = go->AddComponent<Text>();
      label->set_fontSize(28 + 4 * (i % 8));
      label->set_alignment(static_cast<TextAnchor>(i % 9));
      label->set_text(text);
    }
  }
  world.Frame(1.0 / 60.0);  // the canvas update builds the meshes
  RasterTarget target(1080, 1920);
  WorldRenderer::RenderScreen(target);  // the first draw rasterises the glyphs
  FontFaces* faces = Font::GetDefault()->faces.get();
  const int cached = faces ? faces->rasterisedCount() : 0;

  long long frames = 0;
  const long long before = bench_support::Allocations();
  for (auto _ : state) {
    WorldRenderer::RenderScreen(target);
    benchmark::DoNotOptimize(target.colors().data());
    ++frames;
  }
  const long long made = bench_support::Allocations() - before;
  const int rasterised = (faces ? faces->rasterisedCount() : 0) - cached;
  state.counters["glyph_bitmaps"] = cached;
  state.counters["rasterised_per_frame"] =
      frames > 0 ? static_cast<double>(rasterised) / static_cast<double>(frames) : 0.0;
  state.counters["allocs_per_frame"] =
      frames > 0 ? static_cast<double>(made) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_LabelsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
