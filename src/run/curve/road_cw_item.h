#pragma once

// One road-curve mark of the chart: the start or end of a bend section on one axis.
struct RoadCWItem {
  bool rightLeft = false;  // true left-right, false up-down
  bool end = false;        // an end mark
  int time = 0;            // ms of song time: the mark's chart time
  float targetValue = 0;   // the bend size of a start mark
};

// Declared with the marks; nothing reads it.
struct RoadCWItemValue {
  bool rightLeft = false;
  float value = 0;
};
