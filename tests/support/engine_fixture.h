#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace testing_support {

// A fresh engine world per test: virtual clock, captured log, its own data folder.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `n` frames of `dt` seconds.
  void Step(int n = 1, double dt = 1.0 / 60.0) { world->Frames(n, dt); }
  void RunFor(double seconds, double dt = 1.0 / 60.0) { world->RunFor(seconds, dt); }
  // Replaces the world (e.g. to check what survives a restart); the data folder is kept.
  void RestartWorld();

  // Journal lines (see journal.h) containing `filter`, in order; ClearJournal forgets them.
  std::vector<std::string> Noted(std::string_view filter = {}) const;
  void ClearJournal();

  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::LogCapture> log;
  std::filesystem::path dataDir;
};

}  // namespace testing_support
