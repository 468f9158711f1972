#pragma once
#include <filesystem>
#include <string>

#include "engine/app/app_state.h"
#include "support/content_pack.h"
#include "support/engine_fixture.h"

namespace testing_support {

// A world whose content is a throw-away pack in the test's data folder (see UseContentPack);
// a restarted world is pointed at the pack again, and the committed content is put back after
// the test.
class ContentPackTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    committedRoot = engine::App().assetsRoot;
    pack = dataDir / "pack";
    UseContentPack(pack);
  }
  void TearDown() override {
    engine::App().assetsRoot = committedRoot;
    EngineTest::TearDown();
  }
  void RestartWorld() {
    EngineTest::RestartWorld();
    engine::App().assetsRoot = pack.string();
  }
  // Writes a resource of the pack ("Setting/GameSetting.asset").
  void Write(const std::string& resource, const std::string& text) {
    WriteResource(pack, resource, text);
  }

  std::string committedRoot;
  std::filesystem::path pack;
};

}  // namespace testing_support
