#pragma once
// A content pack of the test's own in the data folder, made the world's assets root.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/app_state.h"
#include "support/engine_fixture.h"

namespace run_core_test {

class SettingsPackTest : public testing_support::EngineTest {
 protected:
  void UsePack() {
    pack_ = dataDir / "pack";
    std::filesystem::create_directories(pack_ / "Resources");
    engine::App().assetsRoot = pack_.string();
  }
  // `resource` is relative to Resources: "Setting/GameSetting.asset".
  void Write(const std::string& resource, const std::string& text) {
    auto path = pack_ / "Resources" / resource;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  std::filesystem::path pack_;
};

}  // namespace run_core_test
