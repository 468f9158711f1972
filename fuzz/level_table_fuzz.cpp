// The song catalogue's level table on any content: the text is the catalogue asset, then after a
// blank line the track lists, then after another the boss levels (each a settings asset's
// JSON). The catalogue's start-up reads them and builds the table, logging what is wrong; every
// level then has a displayed song or none. Never a crash or a hang.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/app/app_state.h"
#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "engine/scene/world.h"
#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "progression/songs/song_item.h"
#include "progression/songs/song_manager.h"

namespace {

constexpr double kStep = 0.125;
constexpr int kLevelsChecked = 2000;

// Writes `text` as the resource, or removes the resource when there is no text.
void Put(const std::filesystem::path& root, const char* resource, std::string_view text) {
  const std::filesystem::path path = root / "Resources" / resource;
  std::filesystem::create_directories(path.parent_path());
  if (text.empty()) {
    std::filesystem::remove(path);
    return;
  }
  std::ofstream(path, std::ios::binary)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The part of `text` before the next blank line; `text` moves past it.
std::string_view NextPart(std::string_view& text) {
  const size_t cut = text.find("\n\n");
  const std::string_view part = text.substr(0, cut);
  text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 2);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEcho(false);
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("level_table_fuzz_" + std::to_string(getpid()));
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Put(root, "Setting/SongItemGroup.asset", NextPart(text));
  Put(root, "Setting/TrackListSetting.asset", NextPart(text));
  Put(root, "Setting/GameSetting_V11.asset", NextPart(text));
  std::filesystem::remove_all(root / "data");
  std::filesystem::create_directories(root / "data");

  // A world per input: nothing read for one input is cached for the next.
  engine::World world;
  engine::App().assetsRoot = root.string();
  engine::App().persistentDataPath = (root / "data").string();
  GameTools::StartToolCoroutine(HSave::Load());
  if (!world.RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20, kStep)) std::abort();
  engine::Coroutine startUp = GameTools::StartToolCoroutine(SongManager::Init_SongManager());
  if (!world.RunUntil([&] { return startUp.IsDone(); }, 2000, kStep)) std::abort();
  for (int level = 1; level <= kLevelsChecked; ++level) {
    const SongManager::SongItemPtr song = SongManager::GetSongItemByLevel(level);
    if (song && !song->display) std::abort();
  }
  return 0;
}
