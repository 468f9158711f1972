#pragma once
// A content pack of the test's own in the data folder, made the world's assets root.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/app_state.h"
#include "support/content_pack.h"
#include "support/engine_fixture.h"

namespace run_core_test {

class SettingsPackTest : public testing_support::EngineTest {
 protected:
  void UsePack() {
    pack_ = dataDir / "pack";
    testing_support::UseContentPack(pack_);
  }
  // `resource` is relative to Resources: "Setting/GameSetting.asset".
  void Write(const std::string& resource, const std::string& text) {
    testing_support::WriteResource(pack_, resource, text);
  }

  std::filesystem::path pack_;
};

}  // namespace run_core_test
