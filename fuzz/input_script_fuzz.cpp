// The headless input script on any text, read as the game reads its --input file: the events
// and the ad SDK stand-in's "ads" object play, or an error names what is wrong; events come out
// in time order.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/input/input_script_player.h"
#include "engine/scene/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEcho(false);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<engine::InputScript> script = engine::InputScript::Parse(text, error);
  if (!script) {
    if (error.empty()) std::abort();
  } else {
    double last = -1e300;
    for (const auto& entry : script->entries()) {
      if (entry.time < last) std::abort();
      last = entry.time;
    }
  }

  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("input_script_fuzz_" + std::to_string(getpid()) + ".json");
  std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(size));
  // A world per input: the ads script of one input does not pile up in the next.
  engine::World world;
  std::string playError;
  const bool played = engine::PlayInputScriptFile(file.string(), playError);
  if (played == !playError.empty()) std::abort();
  if (played && !script) std::abort();
  return 0;
}
