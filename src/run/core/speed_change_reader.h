#pragma once
#include <string>

#include "run/core/point.h"
#include "run/core/speed_change_table.h"

// Builds the speed-change table from the rows of a chart, in time order. A row whose
// boom-event key is "CS_" followed by text changes the speed to the base speed just after the
// row's time times that text as a decimal (the base speed alone when it is no number); a row
// of type -2 changes it to that base speed; other rows change nothing.
class SpeedChangeReader {
 public:
  // Empties `table`; the running z starts at 0 and the speed at the base speed at 0.
  explicit SpeedChangeReader(SpeedChangeTable& table);
  // Reads one row; false (after a logged error naming `chartName`) when a change did not fit
  // in the table and was left out.
  bool Read(const Point& row, const std::string& chartName);

 private:
  SpeedChangeTable& table_;
  float z_ = 0;
  int lastMs_ = 0;
  float lastSpeed_ = 0;
};
