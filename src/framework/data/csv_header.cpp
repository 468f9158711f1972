/*
 * Turns a header line into columns, each a name with the index of its cell. ParseHeader splits the
 * line, trims each cell, skips those marked with "#" and strips the white space inside names.
 * Trimming and stripping both rest on WhiteSpaceLength, which measures UTF-8 sequences, so a
 * multi-byte space is removed whole.
 */
#include "framework/data/csv_header.h"

#include "framework/data/csv_line_split.h"

namespace Corvel::csv {
namespace {

// Length of the white-space character at the start of `s`, 0 when it is none.
size_t WhiteSpaceLength(std::string_view s) {
  if (s.empty()) return 0;
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = b(0);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  // The two-byte forms of U+0085 and U+00A0.
  if (c == 0xC2 && s.size() >= 2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
  if (s.size() < 3) return 0;
  if (c == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;  // U+1680
  if (c == 0xE2 && b(1) == 0x80) {
    unsigned char d = b(2);
    if ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF) return 3;  // U+2000..200A, 2028, 2029, 202F
  }
  if (c == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;  // U+205F
  if (c == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;  // U+3000
  return 0;
}

// Length of the white-space character that ends `s`, 0 when it is none.
size_t TrailingWhiteSpaceLength(std::string_view s) {
  // The match must fill the whole suffix: in " x" the space measures 1, not 2, so the text does
  // not end in white space.
  for (size_t len = 1; len <= 3 && len <= s.size(); ++len)
    if (WhiteSpaceLength(s.substr(s.size() - len)) == len) return len;
  return 0;
}

}  // namespace

std::string_view TrimWhiteSpace(std::string_view text) {
  while (size_t n = WhiteSpaceLength(text)) text.remove_prefix(n);
  while (size_t n = TrailingWhiteSpaceLength(text)) text.remove_suffix(n);
  return text;
}

std::string RemoveSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    if (size_t n = WhiteSpaceLength(text)) {
      text.remove_prefix(n);
    } else {
      out += text.front();
      text.remove_prefix(1);
    }
  }
  return out;
}

std::vector<CsvColumn> ParseHeader(std::string_view headerLine) {
  std::vector<std::string_view> cells;
  EnumerateCsvLine(headerLine, cells);
  std::vector<CsvColumn> columns;
  for (size_t i = 0; i < cells.size(); ++i) {
    std::string_view cell = TrimWhiteSpace(cells[i]);
    // The skipped cell still uses up its index: in "A,#note,B" column B keeps index 2, in line
    // with the data rows.
    if (!cell.empty() && cell.front() == '#') continue;
    std::string name = RemoveSpaces(cell);
    bool repeated = false;
    for (CsvColumn& column : columns)
      if (column.name == name) {
        // A repeated name keeps its place in the list but takes the later cell: "A,B,A" gives A
        // index 2, then B index 1.
        column.index = i;
        repeated = true;
        break;
      }
    if (!repeated) columns.push_back({std::move(name), i});
  }
  return columns;
}

}  // namespace Corvel::csv
