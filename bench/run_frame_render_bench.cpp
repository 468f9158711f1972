// The software renderer drawing a run frame as a phone shows it, at 1080 x 1920: the game is
// played headless by the auto-player until its run has gone a few seconds, then each frame of
// the run is drawn, on one thread and on all cores. Reports the draw time per frame (p50, p99,
// max) and the heap allocations per draw.
//   run_frame_render_bench [--frames N] [--data-dir DIR] [--png FILE]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/screen.h"
#include "engine/assets/content_scenes.h"
#include "engine/assets/texture2d.h"
#include "engine/backend/driver_options.h"
#include "engine/backend/headless_driver.h"
#include "engine/backend/transcript.h"
#include "engine/core/log.h"
#include "engine/render/png_writer.h"
#include "engine/render/raster_target.h"
#include "engine/render/raster_workers.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "run/boot/auto_play_taps.h"

#include "allocation_counter.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kStep = 1.0 / 60.0;
constexpr double kIntoTheRun = 4.0;  // seconds of play before drawing

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1,
                    static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
}

bool Said(const char* what) {
  for (const std::string& line : engine::Transcript::Lines())
    if (line.find(what) != std::string::npos) return true;
  return false;
}

struct Result {
  std::vector<double> ms;
  long long allocations = 0;
};

// Draws `frames` frames of the run, stepping the game one frame between draws.
// Set while a measured draw runs: a debugger can stop on the allocations made then.
volatile bool drawing = false;

Result Draw(engine::World& world, engine::RasterWorkers* workers, int frames,
            engine::RasterTarget& target) {
  Result r;
  // One draw first, so buffers that grow to the frame's size have grown.
  engine::WorldRenderer::RenderScreen(target, workers);
  for (int i = 0; i < frames; ++i) {
    world.Frame(kStep);
    const long long before = bench_support::Allocations();
    const auto start = std::chrono::steady_clock::now();
    drawing = true;
    engine::WorldRenderer::RenderScreen(target, workers);
    drawing = false;
    const auto end = std::chrono::steady_clock::now();
    r.allocations += bench_support::Allocations() - before;
    r.ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  return r;
}

void Report(const char* name, const Result& r, int frames) {
  std::printf("  %-22s p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms  allocations/frame %.2f\n", name,
              Percentile(r.ms, 0.5), Percentile(r.ms, 0.99),
              r.ms.empty() ? 0.0 : *std::max_element(r.ms.begin(), r.ms.end()),
              frames ? static_cast<double>(r.allocations) / frames : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 120;
  std::string png;
  std::vector<const char*> args{argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc)
      frames = std::max(1, std::atoi(argv[++i]));
    else if (a == "--png" && i + 1 < argc)
      png = argv[++i];
    else
      args.push_back(argv[i]);
  }
  engine::DriverOptions options;
  std::string error;
  if (!engine::ParseDriverArgs(static_cast<int>(args.size()), args.data(), options, error)) {
    std::fprintf(stderr, "run_frame_render_bench: %s\n", error.c_str());
    return 2;
  }
  if (options.dataDir.empty()) {
    options.dataDir = (std::filesystem::temp_directory_path() / "run_frame_render_bench").string();
    std::filesystem::remove_all(options.dataDir);
  }
  options.autoPlay = true;
  options.transcriptPath = options.dataDir + "/../run_frame_render_bench_transcript.txt";
  engine::Log::SetEcho(false);

  engine::World world;
  engine::HeadlessDriver driver(world, options);
  if (!driver.Configure(error)) {
    std::fprintf(stderr, "run_frame_render_bench: %s\n", error.c_str());
    return 2;
  }
  engine::Transcript::SetEcho(false);
  engine::Screen::SetResolution(kWidth, kHeight);
  engine::ContentScenes::Install();
  AutoPlayTaps::Install();
  engine::SceneManager::LoadScene(options.scene.empty() ? "Boot" : options.scene);

  // To the run, then a few seconds into it.
  int guard = 0;
  while (!Said("run: playing") && guard++ < static_cast<int>(120 / kStep)) world.Frame(kStep);
  if (!Said("run: playing")) {
    std::fprintf(stderr, "run_frame_render_bench: the run did not start\n");
    return 1;
  }
  for (int i = 0; i < static_cast<int>(kIntoTheRun / kStep); ++i) world.Frame(kStep);

  engine::RasterTarget target(kWidth, kHeight);
  const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  Result single = Draw(world, nullptr, frames, target);
  engine::RasterWorkers workers(cores - 1);
  Result all = Draw(world, &workers, frames, target);
  if (!png.empty()) {
    engine::Texture2D shot;
    target.CopyOpaqueTo(shot);
    if (!engine::WritePngFile(png, shot)) std::fprintf(stderr, "cannot write %s\n", png.c_str());
  }

  std::printf("run_frame_render_bench: a run frame at %d x %d, %d frames each\n", kWidth, kHeight,
              frames);
  Report("one thread", single, frames);
  char name[32];
  std::snprintf(name, sizeof name, "all cores (%d threads)", workers.parallelism());
  Report(name, all, frames);
  const double goal = 16.0;
  std::printf("  goal: under %.0f ms on all cores, no allocation per frame: %s\n", goal,
              Percentile(all.ms, 0.5) < goal && all.allocations == 0 ? "met" : "NOT met");
  return 0;
}
