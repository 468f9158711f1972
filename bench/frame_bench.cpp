// Cost of the engine's frame loop: per-frame callbacks, routines and handle reads.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace {

using engine::GameObject;
using engine::World;

// Times the frame loop under different loads, and reads through a handle to a living and to a
// destroyed component. Each benchmark silences the log echo and builds its own world, so nothing
// carries over between them. The loaded frame benchmarks step one frame before timing, which keeps
// first-frame work out of the result. The component here serves both as the per-frame load and as
// the target of the handles.
class Spinner : public engine::Behaviour {
  ENGINE_OBJECT(Spinner, engine::Behaviour)
  void Update() override { angle += 1.5f; }
  float angle = 0;
};

// Hosts routines and has no per-frame callbacks of its own.
class Host : public engine::Behaviour {
  ENGINE_OBJECT(Host, engine::Behaviour)
};

// Never finishes: each resume adds one tick and suspends again, so a routine costs one resume per
// frame and the ticks count those resumes.
engine::Routine EveryFrame(int* ticks) {
  for (;;) {
    co_await engine::NextFrame{};
    ++*ticks;
  }
}

constexpr double kStep = 1.0 / 60.0;

void BM_EmptyFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  World world;
  for (auto _ : state) world.Frame(kStep);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameUpdatingComponents(benchmark::State& state) {
  engine::Log::SetEcho(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::New("Spinner")->AddComponent<Spinner>();
  world.Frame(kStep);  // runs the Starts
  for (auto _ : state) world.Frame(kStep);
  state.counters["components"] = n;
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameRoutinesAwaitingNextFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  int ticks = 0;
  std::vector<Host*> hosts;
  // One host per 100 routines: 10,000 routines share 100 hosts. n must be at least 100, or the
  // modulo below divides by zero.
  for (int i = 0; i < n / 100; ++i) hosts.push_back(GameObject::New("Host")->AddComponent<Host>());
  for (int i = 0; i < n; ++i) hosts[static_cast<size_t>(i) % hosts.size()]->StartCoroutine(EveryFrame(&ticks));
  world.Frame(kStep);
  // The frame above brings the routines into their steady rhythm; clearing the count after it
  // leaves only the timed frames to be checked.
  ticks = 0;
  for (auto _ : state) world.Frame(kStep);
  // Each routine must tick exactly once per timed frame; otherwise the figure would describe less
  // work than it claims.
  if (ticks != n * static_cast<int>(state.iterations())) state.SkipWithError("routines missed frames");
  state.counters["routines"] = n;
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameRoutinesAwaitingNextFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RefDereference(benchmark::State& state) {
  engine::Log::SetEcho(false);
  World world;
  engine::Ref<Spinner> ref(GameObject::New("S")->AddComponent<Spinner>());
  for (auto _ : state) {
    // Makes the compiler treat the handle as possibly changed, so its lookup is repeated on every
    // pass and cannot be moved out of the loop.
    benchmark::DoNotOptimize(ref);
    ref->angle += 1.0f;
  }
  benchmark::DoNotOptimize(ref->angle);
}
BENCHMARK(BM_RefDereference);

void BM_RefGetDead(benchmark::State& state) {
  engine::Log::SetEcho(false);
  World world;
  GameObject* go = GameObject::New("S");
  engine::Ref<Spinner> ref(go->AddComponent<Spinner>());
  // Destroyed at once and not at a frame's end, since no frame runs here; the handle is already
  // dead when the loop starts.
  engine::Object::DestroyImmediate(go);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ref);
    benchmark::DoNotOptimize(ref.get());
  }
}
BENCHMARK(BM_RefGetDead);

}  // namespace

BENCHMARK_MAIN();
