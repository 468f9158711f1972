// Cost of the game's load of a packaged song converted at set-up: its chart read into points
// and its clip decoded, on a fresh world each time (nothing cached), and the second request of
// the same clip, which must come from the cache without a second decode.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "run/core/point.h"

namespace {

constexpr const char* kSong = "Armygeddon";

void BM_LoadPackagedSong(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const std::string base = std::string("Songs/") + kSong + "/";
  size_t points = 0;
  int samples = 0;
  for (auto _ : state) {
    engine::World world;
    auto* chart = engine::Resources::Load<engine::TextAsset>(base + "Chart");
    auto* clip = engine::Resources::Load<engine::AudioClip>(base + kSong);
    if (!chart || !clip) {
      state.SkipWithError("the packaged song is missing: build the packaged_songs target");
      return;
    }
    points = Point::Parsing(chart->text(), 2, 0, 3000).size();
    samples = clip->samples();
    if (engine::Resources::Load<engine::AudioClip>(base + kSong) != clip)
      state.SkipWithError("the clip was loaded twice");
  }
  state.counters["points"] = static_cast<double>(points);
  state.counters["clip_s"] = samples / 44100.0;
}
BENCHMARK(BM_LoadPackagedSong)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LoadPackagedSongAgain(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::World world;
  const std::string path = std::string("Songs/") + kSong + "/" + kSong;
  engine::AudioClip* first = engine::Resources::Load<engine::AudioClip>(path);
  if (!first) {
    state.SkipWithError("the packaged song is missing: build the packaged_songs target");
    return;
  }
  for (auto _ : state) {
    engine::AudioClip* again = engine::Resources::Load<engine::AudioClip>(path);
    if (again != first) state.SkipWithError("the clip was decoded again");
    benchmark::DoNotOptimize(again);
  }
}
BENCHMARK(BM_LoadPackagedSongAgain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
