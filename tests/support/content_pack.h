#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/app_state.h"
#include "support/test_data_path.h"

namespace testing_support {

// A throw-away content pack for a test: <dir>/Resources, made the current world's content.
// (A new world starts from the committed content again.)
inline void UseContentPack(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "Resources");
  engine::App().assetsRoot = dir.string();
}

// The tests' own committed content (tests/data/content: templates, assets and scenes whose
// components exist only in the test binaries), made the current world's content.
inline void UseTestContentPack() { engine::App().assetsRoot = TestDataPath("content"); }

// Writes `text` to <dir>/Resources/<resource> ("Setting/GameSetting.asset"), making its folders.
inline void WriteResource(const std::filesystem::path& dir, const std::string& resource,
                          const std::string& text) {
  const std::filesystem::path path = dir / "Resources" / resource;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace testing_support
