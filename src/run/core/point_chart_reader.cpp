/*
 * Reads chart text into Point rows. Parsing walks the text line by line, cuts the lines from
 * startLine on at their commas and filters by StartTime; ToPoint then fills a Point from the
 * cells. The cells are views into the text while the strings in a Point are copies, so rows can
 * outlive the text.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "framework/data/invariant_number.h"
#include "run/core/point.h"

namespace {

constexpr const char* kParseError = "点文件解析出错!";
constexpr size_t kCellsWithoutBoomKey = 7;

// Plain cut at every comma: no quotes, no trimming, a trailing comma gives an empty last cell.
// Refills `cells`, so one list serves every row.
void SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
  cells.clear();
  size_t start = 0;
  for (;;) {
    size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return;
    }
    cells.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

bool ReadInt(std::string_view cell, int& out, std::string& error) {
  // The plain parse is tried first; when it fails, ParseInvariant decides and supplies the error
  // text. `out` is untouched on failure.
  int32_t value = 0;
  if (!Corvel::csv::ParsePlainInt(cell, value) && !Corvel::csv::ParseInvariant(cell, value, error))
    return false;
  out = value;
  return true;
}

int IntOrZero(std::string_view cell) {
  int value = 0;
  std::string ignored;
  return ReadInt(cell, value, ignored) ? value : 0;
}

std::string RowText(std::span<const std::string_view> cells) {
  std::string text;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i) text += ',';
    text += cells[i];
  }
  return text;
}

}  // namespace

Point Point::ToPoint(std::span<const std::string_view> cells) {
  Point p;
  // Returns the row as filled so far, so the later fields keep their defaults.
  const auto shortRow = [&] {
    engine::Log::Error(std::string(kParseError) + "the row '" + RowText(cells) + "' has " +
                       std::to_string(cells.size()) + " cells; a row needs " +
                       std::to_string(kCellsWithoutBoomKey));
    return p;
  };
  if (cells.size() < 1) return shortRow();
  p.line = IntOrZero(cells[0]);
  if (cells.size() < 2) return shortRow();
  p.FixedPoint = cells[1].empty() ? 1 : -1;
  if (cells.size() < 3) return shortRow();
  std::string error;
  // Parsing has already read this cell with success, so the error branch is for rows handed in
  // directly.
  if (!ReadInt(cells[2], p.StartTime, error)) {
    engine::Log::Error(std::string(kParseError) + "StartTime of the row '" + RowText(cells) +
                       "': " + error);
    p.StartTime = 0;
  }
  if (cells.size() < 4) return shortRow();
  p.EndTime = IntOrZero(cells[3]);
  if (cells.size() < 5) return shortRow();
  p.itemKey = cells[4];
  if (cells.size() < 6) return shortRow();
  p.eventKey = cells[5];
  if (cells.size() < 7) return shortRow();
  p.pointType = IntOrZero(cells[6]);
  // The boom key may be absent: it reads as empty.
  if (cells.size() > kCellsWithoutBoomKey) p.boomEventKey = cells[7];
  return p;
}

std::vector<Point> Point::Parsing(std::string_view text, int startLine, int startTime,
                                  int /*preTimeInt*/) {
  std::vector<Point> points;
  points.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::vector<std::string_view> cells;
  size_t lineStart = 0;
  // At text.size() one empty line is read, which the cell count drops; lineStart then passes the
  // end and the loop stops.
  for (int index = 0; lineStart <= text.size(); ++index) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    // index counts the skipped lines too, so the number in an error is the line's place in the
    // whole text, counted from 0.
    if (index < startLine) continue;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    SplitCells(line, cells);
    // StartTime is the third cell. Lines of under four cells, blank ones included, are skipped
    // without a log; rows of four to six cells pass and are logged as short by ToPoint.
    if (cells.size() < 4) continue;
    int time = 0;
    std::string error;
    if (!ReadInt(cells[2], time, error)) {
      // A broken row is left out; the rest of the chart still reads.
      engine::Log::Error(std::string(kParseError) + "line " + std::to_string(index) + " '" +
                         std::string(line) + "': StartTime " + error);
      continue;
    }
    if (time < startTime) continue;
    points.push_back(ToPoint(cells));
  }
  return points;
}
