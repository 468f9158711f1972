// The chart reader on any text: rows are read or logged and skipped, never a crash; a row the
// reader returns writes back to text that reads as the same row.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "run/core/point.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEcho(false);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const int startLine = size > 0 ? data[0] % 3 : 0;
  std::vector<Point> rows = Point::Parsing(text, startLine, -100000, 0);
  for (Point& row : rows) {
    std::string line = Point::PointToString(row);
    std::vector<Point> again = Point::Parsing(line, 0, -100000, 0);
    if (again.size() != 1 || again[0].StartTime != row.StartTime) std::abort();
  }
  return 0;
}
