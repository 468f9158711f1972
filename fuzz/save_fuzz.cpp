// The save-file loader on any text: a text is a record, no record, or a reported format
// error; never a crash. A record read back from its own JSON writes the same JSON again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/save_base.h"
#include "framework/data/save_record_reader.h"
#include "framework/data/save_song_state.h"

namespace {

template <class T>
void Load(std::string_view text) {
  std::vector<std::string> skipped;
  std::unique_ptr<T> record;
  try {
    record = framework::ReadSaveRecord<T>(text, skipped);
  } catch (const framework::SaveFormatError&) {
    return;
  }
  if (!record) return;
  const std::string json = record->ToJson();
  std::vector<std::string> none;
  std::unique_ptr<T> back = framework::ReadSaveRecord<T>(json, none);
  if (!back || !none.empty() || back->ToJson() != json) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Load<Save_GameInfo>(text);
  Load<Save_SongState>(text);
  return 0;
}
