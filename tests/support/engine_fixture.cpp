#include "support/engine_fixture.h"

#include <atomic>
#include <unistd.h>

#include "engine/app/app_state.h"

namespace testing_support {

namespace {
std::filesystem::path MakeTempDir() {
  static std::atomic<int> counter{0};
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
  engine::App().persistentDataPath = dataDir.string();
}

void EngineTest::RestartWorld() {
  world.reset();
  world = std::make_unique<engine::World>();
  engine::App().persistentDataPath = dataDir.string();
}

void EngineTest::TearDown() {
  world.reset();
  log.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

}  // namespace testing_support
