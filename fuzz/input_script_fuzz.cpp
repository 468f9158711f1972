// The headless input script on any text: a script or an error naming what is wrong; events
// come out in time order.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<engine::InputScript> script = engine::InputScript::Parse(text, error);
  if (!script) {
    if (error.empty()) std::abort();
    return 0;
  }
  double last = -1e300;
  for (const auto& entry : script->entries()) {
    if (entry.time < last) std::abort();
    last = entry.time;
  }
  return 0;
}
