// The map setting table and a song's map on any text: rows are read, or logged and skipped;
// the height table and segment lookups never crash.
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "run/map/map_core.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEcho(false);
  static engine::World world;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first half is the setting table, the rest the song's map.
  const size_t cut = text.find("\n\n");
  std::string_view setting = text.substr(0, cut);
  std::string_view map = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 2);
  MapCore::_LoadMapSetting(setting);
  for (int id : MapCore::_GetMapIds()) (void)MapCore::_GetMapSetting(id);
  MapCore::_LoadMap(map);
  for (float z : {-100.0f, 0.0f, 1.5f, 250.0f, 1e6f}) (void)MapCore::GetYChange(z);
  MapCore::ClearMap();
  return 0;
}
