// The revenue threshold table on any text: a table is read as data or refused with a reason,
// never a crash; a table that was read writes back to text that reads as the same table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/analytics/virada_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ViradaTableRead read = ReadViradaTable(text);
  if (!read.parsed) {
    if (read.error.empty() || !read.table.empty()) std::abort();
    return 0;
  }
  const ViradaTableRead again = ReadViradaTable(ViradaTableText(read.table));
  if (!again.parsed || !again.skipped.empty() || again.table != read.table) std::abort();
  return 0;
}
