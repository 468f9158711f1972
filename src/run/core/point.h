#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

class PointInstance;  // the placed object of a row; comes with the point scheduling

// One chart row, plus the fields the run attaches to it. Rows belong to the run core's list of
// the current chart.
struct Point {
  int line = 0;        // 0 at the song's start x, 512 at its end x
  int StartTime = 0;   // ms
  int EndTime = 0;     // ms; gates that last use it
  int FixedPoint = 1;  // 1 for an empty cell, else -1
  std::string itemKey;
  std::string eventKey;      // raised when the point is built
  std::string boomEventKey;  // raised when it fires
  int pointType = 0;
  int instanceID = 0;

  // Run fields.
  PointInstance* instance = nullptr;  // the placed point while it exists
  bool dynamicHeight = false;         // follows a moving road surface
  bool discard = false;               // never built, no speed change
  int V11_ToTarget = 0;
  int V11_AnimIndex = 0;

  // The rows of a chart text, in text order: lines from `startLine` (counted from 0) with at
  // least four cells and a StartTime of at least `startTime`. A row whose StartTime is no
  // integer is logged and left out. `preTimeInt` is not used.
  static std::vector<Point> Parsing(std::string_view text, int startLine, int startTime,
                                    int preTimeInt);
  // One row from its cells; a short row is logged and keeps what was read.
  static Point ToPoint(std::span<const std::string_view> cells);
  // One row as chart text (eight cells); a leading "-" of the boom key becomes "!" in the row too.
  static std::string PointToString(Point& point);
};
