#include "framework/data/csv_line_split.h"

#include <cstddef>
#include <regex>

namespace Corvel::csv {
namespace {

constexpr size_t kNoCell = std::string_view::npos;

bool IsBreak(char c) { return c == ',' || c == '\r' || c == '\n'; }

// The end of a quoted cell's content opening at `open`, or kNoCell when none closes. The
// content is a greedy run of tokens (one non-quote character, or a doubled quote); the run
// then gives characters back, token by token, until a quote follows it.
size_t QuotedContentEnd(std::string_view line, size_t open) {
  size_t i = open + 1;
  size_t lastPairStart = kNoCell;  // a shorter run that a quote would close
  bool anyToken = false;
  while (i < line.size()) {
    if (line[i] != '"') {
      ++i;
      anyToken = true;
      continue;
    }
    if (i + 1 < line.size() && line[i + 1] == '"') {
      if (anyToken) lastPairStart = i;
      i += 2;
      anyToken = true;
      continue;
    }
    return anyToken ? i : kNoCell;
  }
  return lastPairStart;
}

}  // namespace

void EnumerateCsvLine(std::string_view line, std::vector<std::string_view>& cells) {
  cells.clear();
  size_t pos = 0;
  const size_t n = line.size();
  while (pos < n) {
    char c = line[pos];
    if (IsBreak(c)) {
      // An empty cell; a comma is consumed with it, a CR or LF is stepped over.
      cells.emplace_back(line.data() + pos, 0);
      ++pos;
      continue;
    }
    size_t end = kNoCell;
    if (c == '"') end = QuotedContentEnd(line, pos);
    if (end != kNoCell) {
      cells.push_back(line.substr(pos + 1, end - pos - 1));
      pos = end + 1;
    } else {
      size_t stop = pos;
      while (stop < n && !IsBreak(line[stop])) ++stop;
      cells.push_back(line.substr(pos, stop - pos));
      pos = stop;
    }
    if (pos < n && line[pos] == ',') ++pos;
  }
}

void EnumerateCsvLineRegex(std::string_view line, std::vector<std::string_view>& cells) {
  // Group 2 is a quoted cell's content, group 3 an unquoted cell; an empty cell captures neither.
  static const std::regex kCell(R"re(((?=[,\r\n])|"((?:[^"]|"")+)"|([^,\r\n]+)),?)re");
  cells.clear();
  const char* begin = line.data();
  for (std::cregex_iterator it(begin, begin + line.size(), kCell), end; it != end; ++it) {
    const std::cmatch& m = *it;
    if (m[2].matched)
      cells.emplace_back(m[2].first, static_cast<size_t>(m[2].length()));
    else if (m[3].matched)
      cells.emplace_back(m[3].first, static_cast<size_t>(m[3].length()));
    else
      cells.emplace_back(begin + m.position(0), 0);
  }
}

}  // namespace Corvel::csv
