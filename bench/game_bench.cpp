// The whole game, headless and undrawn, as the main job plays it: the cold start, the first
// level's song played by the auto-player to the result screen, and the lobby again. Reports the
// wall time and the process's CPU time, the frames, the per-frame cost of the game's logic (p50,
// p99, max), the heap allocations per frame while the run plays and on the settled result screen
// and lobby, and the peak resident memory.
//   game_bench [--data-dir DIR] [--step S] [--max-seconds S]
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "engine/assets/content_scenes.h"
#include "engine/backend/driver_options.h"
#include "engine/backend/headless_driver.h"
#include "engine/backend/transcript.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "run/boot/auto_play_taps.h"

#include "allocation_counter.h"

namespace {

// The transcript lines that mark the phases of the main job.
constexpr const char* kRunStarts = "run: playing";
constexpr const char* kRunEnds = "run: song over";
constexpr const char* kResultShown = "ui: show UI_GameFinish";
constexpr const char* kLobbyShown = "ui: show UI_GameLobby";
constexpr const char* kNextTapped = "auto-play: tap Next";
constexpr const char* kBackInLobby = "auto-play: back in the lobby after the result";
// Seconds a screen stands before its frames count as settled (its opening tweens are over).
constexpr double kSettleSeconds = 1.0;
constexpr int kLobbyFrames = 300;  // at most, should the auto-player not leave the lobby

// Frames and their allocations over one phase of the job.
struct PhaseCount {
  long long allocations = 0;
  int frames = 0;
  void Add(long long made) {
    allocations += made;
    ++frames;
  }
  double PerFrame() const { return frames ? static_cast<double>(allocations) / frames : 0.0; }
};

double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t i = static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(i, values.size() - 1)];
}

bool Contains(const std::string& line, const char* what) {
  return line.find(what) != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  engine::DriverOptions options;
  double maxSeconds = 900;
  std::vector<const char*> args{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--max-seconds" && i + 1 < argc)
      maxSeconds = std::atof(argv[++i]);
    else
      args.push_back(argv[i]);
  }
  std::string error;
  if (!engine::ParseDriverArgs(static_cast<int>(args.size()), args.data(), options, error)) {
    std::fprintf(stderr, "game_bench: %s\n", error.c_str());
    return 2;
  }
  if (options.dataDir.empty()) {
    options.dataDir = (std::filesystem::temp_directory_path() / "game_bench_data").string();
    std::filesystem::remove_all(options.dataDir);
  }
  options.autoPlay = true;
  options.transcriptPath = options.dataDir + "/../game_bench_transcript.txt";
  engine::Log::SetEcho(false);

  engine::World world;
  engine::HeadlessDriver driver(world, options);
  if (!driver.Configure(error)) {
    std::fprintf(stderr, "game_bench: %s\n", error.c_str());
    return 2;
  }
  engine::Transcript::SetEcho(false);
  engine::ContentScenes::Install();
  const std::string scene = options.scene.empty() ? "Boot" : options.scene;
  AutoPlayTaps::Install();
  engine::SceneManager::LoadScene(scene);

  using Clock = std::chrono::steady_clock;
  std::vector<double> frameMs, playFrameMs;
  PhaseCount play, result, lobby;
  bool playing = false, onResult = false, resultSeen = false, done = false, backInLobby = false;
  double resultShownAt = 0, lobbyShownAt = 0;
  // The job's own figures, taken when the lobby shows again.
  double wallSeconds = 0;
  int jobFrames = 0;
  rusage usage{};
  size_t linesRead = 0;
  const auto wallStart = Clock::now();
  const int frameLimit = static_cast<int>(maxSeconds / options.step);
  int frames = 0;
  // After the lobby shows again the job is done; its frames run on until the auto-player leaves.
  while (!backInLobby && frames < frameLimit && !(done && frames > jobFrames + kLobbyFrames)) {
    const long long allocationsBefore = bench_support::Allocations();
    const auto start = Clock::now();
    world.Frame(options.step);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const long long allocations = bench_support::Allocations() - allocationsBefore;
    ++frames;
    const double now = frames * options.step;
    if (!done) frameMs.push_back(ms);
    if (playing) {
      playFrameMs.push_back(ms);
      play.Add(allocations);
    }
    // A frame counts for a screen when it stood settled all through it.
    if (onResult && now - options.step >= resultShownAt + kSettleSeconds) result.Add(allocations);
    if (done && now - options.step >= lobbyShownAt + kSettleSeconds) lobby.Add(allocations);
    const std::vector<std::string>& lines = engine::Transcript::Lines();
    for (; linesRead < lines.size(); ++linesRead) {
      const std::string& line = lines[linesRead];
      if (Contains(line, kRunStarts)) playing = true;
      if (Contains(line, kRunEnds)) playing = false;
      if (Contains(line, kResultShown)) {
        resultSeen = onResult = true;
        resultShownAt = now;
      }
      if (Contains(line, kNextTapped)) onResult = false;
      if (resultSeen && !done && Contains(line, kLobbyShown)) {
        done = true;
        lobbyShownAt = now;
        wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
        jobFrames = frames;
        getrusage(RUSAGE_SELF, &usage);
      }
      if (done && Contains(line, kBackInLobby)) backInLobby = true;
    }
  }
  if (!done) {
    wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    jobFrames = frames;
    getrusage(RUSAGE_SELF, &usage);
  }

  std::printf("game_bench: %s after %d frames (%.1f s of game time)\n",
              done ? "lobby again" : "did NOT reach the lobby again", jobFrames,
              jobFrames * options.step);
  std::printf("  wall time          %.3f s (%.0f times real time)\n", wallSeconds,
              jobFrames * options.step / std::max(wallSeconds, 1e-9));
  // The process's CPU time, set-up included: on a busy machine it moves less than the wall time.
  const double cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::printf("  cpu time           %.3f s (user and system, whole process)\n", cpuSeconds);
  std::printf("  frame, all         p50 %.4f ms  p99 %.4f ms  max %.4f ms\n",
              Percentile(frameMs, 0.5), Percentile(frameMs, 0.99),
              frameMs.empty() ? 0.0 : *std::max_element(frameMs.begin(), frameMs.end()));
  std::printf("  frame, run plays   p50 %.4f ms  p99 %.4f ms  max %.4f ms  (%d frames)\n",
              Percentile(playFrameMs, 0.5), Percentile(playFrameMs, 0.99),
              playFrameMs.empty() ? 0.0 : *std::max_element(playFrameMs.begin(), playFrameMs.end()),
              play.frames);
  std::printf("  allocations/frame  %.3f while the run plays\n", play.PerFrame());
  std::printf("                     %.3f on the result screen, settled (%d frames)\n",
              result.PerFrame(), result.frames);
  std::printf("                     %.3f in the lobby again, settled (%d frames)\n",
              lobby.PerFrame(), lobby.frames);
  std::printf("  peak resident      %.1f MB\n", usage.ru_maxrss / 1024.0);
  return done ? 0 : 1;
}
