// Heap allocations per frame once the screens have settled: the stand-in start-up's screens after
// its walk-through, and a screen canvas with its scaler and graphics on its own. Every operator
// new of the process is counted; the figure is the count over the timed frames.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/app/app_state.h"
#include "engine/assets/content_scenes.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"

#include "allocation_counter.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// Runs the timed frames and reports the allocations they made, per frame.
void CountFrames(benchmark::State& state, engine::World& world) {
  long long frames = 0;
  const long long before = bench_support::Allocations();
  for (auto _ : state) {
    world.Frame(kStep);
    ++frames;
  }
  const long long made = bench_support::Allocations() - before;
  state.counters["allocs_per_frame"] =
      frames > 0 ? static_cast<double>(made) / static_cast<double>(frames) : 0.0;
  state.counters["allocs"] = static_cast<double>(made);
}

void BM_StartUpScreensSettled(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::World world;
  world.MakeCurrent();
  const auto data = std::filesystem::temp_directory_path() / "ui_frame_alloc_bench";
  std::filesystem::create_directories(data);
  engine::App().persistentDataPath = data.string();
  engine::ContentScenes::Install();
  engine::SceneManager::LoadScene("UIBootDemo");
  world.Frames(static_cast<int>(state.range(0)), kStep);  // the walk-through and its tweens end
  CountFrames(state, world);
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartUpScreensSettled)->Arg(1200)->Iterations(600);

void BM_ScreenCanvasFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::World world;
  world.MakeCurrent();
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* root = engine::GameObject::New("Screen" + std::to_string(i));
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    for (int j = 0; j < 8; ++j) {
      engine::GameObject* child = engine::GameObject::New("Image" + std::to_string(j));
      child->AddComponent<engine::RectTransform>()->SetParent(root->transform(), false);
      child->AddComponent<engine::Image>();
    }
  }
  world.Frames(10, kStep);
  CountFrames(state, world);
}
BENCHMARK(BM_ScreenCanvasFrame)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
