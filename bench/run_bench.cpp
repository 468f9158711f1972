// The whole run of the shipped demo song played by the auto-player, headless and without
// drawing: the run core, the map, the point scheduling, the effects and the player, at 60 frames
// per second of virtual time. Reports how many times faster than real time the run goes, the
// per-frame cost of the run's logic (p50, p99) and the heap allocations per frame once the run
// plays (pools warm). Goals: over 360x real time, p99 under 0.5 ms, no allocation per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/world.h"
#include "framework/tasks/game_tools.h"
#include "progression/songs/song_item_group.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/core/point_scheduler.h"
#include "run/core/run_core_links.h"
#include "run/presentation/effect_mananger.h"

#include "allocation_counter.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr float kWarmUpSeconds = 1;  // song time after which the run counts as steady play

// Prepares the finish of a run at once; nothing is staged.
class NoFinishLine : public run_links::Finishline {};

struct RunFigures {
  double wallSeconds = 0;
  double songSeconds = 0;
  std::vector<double> frameMicros;  // each playing frame's cost
  long steadyAllocations = 0;
  long steadyFrames = 0;
};

RunFigures PlayDemoSong() {
  RunFigures figures;
  engine::World world;
  NoFinishLine finishLine;
  run_links::Links::set_finishline(&finishLine);
  GameSetting::Instance()->AutoMove = true;

  engine::GameObject* coreObject = engine::GameObject::New("GameCore");
  coreObject->AddComponent<engine::AudioSource>()->set_playOnAwake(false);
  GameCore* core = coreObject->AddComponent<GameCore>();
  coreObject->AddComponent<PointScheduler>();
  auto* effects = engine::GameObject::New("Effects")->AddComponent<EffectMananger>();
  effects->effectSettings = {{"Effects/Effect_Hit", "hit"}, {"Effects/Effect_Coin", "coin"}};
  engine::Instantiate(engine::Resources::Load<engine::GameObject>("Run/Player"));
  GameTools::StartToolCoroutine(core->Init_GameCore());
  world.Frames(3, kStep);

  auto* group = engine::Resources::Load<SongItemGroup>("Setting/SongItemGroup");
  std::shared_ptr<SongItem> song = group->songItem.front().shared();
  engine::Coroutine prepare = GameTools::StartToolCoroutine(core->PreCreat(song));
  world.RunUntil([&] { return prepare.IsDone(); }, 1000, kStep);
  core->GameStart(song);
  world.RunUntil([&] { return core->playState() == PlayState::ePlaying; }, 1000, kStep);

  const float firstSongTime = core->GetTrackTime();
  const auto start = std::chrono::steady_clock::now();
  while (core->playState() == PlayState::ePlaying) {
    const bool steady = core->GetTrackTime() >= kWarmUpSeconds;
    const long long before = bench_support::Allocations();
    const auto frameStart = std::chrono::steady_clock::now();
    world.Frame(kStep);
    const auto frameEnd = std::chrono::steady_clock::now();
    if (steady && core->playState() == PlayState::ePlaying) {
      figures.steadyAllocations += bench_support::Allocations() - before;
      ++figures.steadyFrames;
    }
    figures.frameMicros.push_back(
        std::chrono::duration<double, std::micro>(frameEnd - frameStart).count());
  }
  figures.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  figures.songSeconds = core->GetTrackTime() - firstSongTime;
  run_links::Links::set_finishline(nullptr);
  return figures;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t i = std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5));
  return values[i];
}

void BM_DemoSongAutoPlay(benchmark::State& state) {
  engine::Log::SetEcho(false);
  double wall = 0, song = 0;
  std::vector<double> frames;
  long steadyAllocations = 0, steadyFrames = 0;
  for (auto _ : state) {
    RunFigures run = PlayDemoSong();
    wall += run.wallSeconds;
    song += run.songSeconds;
    frames.insert(frames.end(), run.frameMicros.begin(), run.frameMicros.end());
    steadyAllocations += run.steadyAllocations;
    steadyFrames += run.steadyFrames;
  }
  state.counters["x_real_time"] = wall > 0 ? song / wall : 0;
  state.counters["wall_ms_per_song_minute"] = song > 0 ? wall * 1000 / (song / 60) : 0;
  state.counters["frame_p50_us"] = Percentile(frames, 0.5);
  state.counters["frame_p99_us"] = Percentile(frames, 0.99);
  state.counters["allocs_per_steady_frame"] =
      steadyFrames > 0 ? static_cast<double>(steadyAllocations) / steadyFrames : 0;
  state.counters["frames"] = static_cast<double>(frames.size());
}
BENCHMARK(BM_DemoSongAutoPlay)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
