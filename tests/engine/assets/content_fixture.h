#pragma once
// A throw-away content pack in the test's data folder, made the world's assets root.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/app_state.h"
#include "engine/assets/png_codec.h"
#include "engine/assets/texture2d.h"
#include "support/engine_fixture.h"

namespace engine::assets_test {

class ContentTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pack = dataDir / "pack";
    std::filesystem::create_directories(pack / "Resources");
    std::filesystem::create_directories(pack / "Scenes");
    App().assetsRoot = pack.string();
  }

  // `rel` is relative to the pack: "Resources/Ui/Coin.prefab".
  void Write(const std::string& rel, const std::string& contents) {
    auto path = pack / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
  }
  void WriteBytes(const std::string& rel, const std::vector<uint8_t>& bytes) {
    Write(rel, std::string(bytes.begin(), bytes.end()));
  }
  // A w x h PNG whose pixel (x, y), y counted from the bottom, has the bytes
  // (x, y, 200, 255), so every pixel can be told apart.
  void WritePng(const std::string& rel, int w, int h) {
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &t.pixels()[static_cast<size_t>((y * w + x) * 4)];
        p[0] = static_cast<uint8_t>(x);
        p[1] = static_cast<uint8_t>(y);
        p[2] = 200;
        p[3] = 255;
      }
    WriteBytes(rel, EncodePng(t));
  }

  std::filesystem::path pack;
};

}  // namespace engine::assets_test
