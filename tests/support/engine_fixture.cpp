/*
 * Builds and clears away the surroundings of each engine test. The log capture is made before the
 * world and dropped after it, so it also covers what the world logs while being built and
 * destroyed. Journal lines belong to the world, so RestartWorld loses them while the log and data
 * folder stay.
 */
#include "support/engine_fixture.h"

#include <atomic>
#include <unistd.h>

#include "engine/app/app_state.h"
#include "engine/backend/transcript.h"
#include "support/journal.h"

namespace testing_support {

namespace {
std::filesystem::path MakeTempDir() {
  static std::atomic<int> counter{0};
  // The process id separates test programs running side by side, the counter the tests within one
  // program.
  auto base = std::filesystem::temp_directory_path() /
              ("mr_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  return base;
}
}  // namespace

void EngineTest::SetUp() {
  engine::Log::SetEcho(false);
  log = std::make_unique<engine::LogCapture>();
  dataDir = MakeTempDir();
  world = std::make_unique<engine::World>();
  engine::Transcript::SetEcho(false);  // tests read Transcript::Lines()
  engine::App().persistentDataPath = dataDir.string();
}

void EngineTest::RestartWorld() {
  // The old world must be gone first; assigning directly would build the new one while the old
  // still lived.
  world.reset();
  world = std::make_unique<engine::World>();
  engine::Transcript::SetEcho(false);  // tests read Transcript::Lines()
  engine::App().persistentDataPath = dataDir.string();
}

std::vector<std::string> EngineTest::Noted(std::string_view filter) const {
  std::vector<std::string> out;
  if (auto* j = world ? world->FindSystem<Journal>() : nullptr)
    for (auto& line : j->lines)
      if (line.find(filter) != std::string::npos) out.push_back(line);
  return out;
}

void EngineTest::ClearJournal() {
  if (auto* j = world ? world->FindSystem<Journal>() : nullptr) j->lines.clear();
}

void EngineTest::TearDown() {
  world.reset();
  log.reset();
  // With an error code, a folder that cannot be removed does not throw out of the teardown.
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

}  // namespace testing_support
