#include <string>

#include "run/core/point.h"

std::string Point::PointToString(Point& point) {
  // The older "-" marker of keys raised on a miss is written in its current form.
  if (!point.boomEventKey.empty() && point.boomEventKey.front() == '-')
    point.boomEventKey.front() = '!';
  std::string row;
  row += std::to_string(point.line);
  row += ',';
  if (point.FixedPoint != 1) row += std::to_string(point.FixedPoint);
  row += ',';
  row += std::to_string(point.StartTime);
  row += ',';
  row += std::to_string(point.EndTime);
  row += ',';
  row += point.itemKey;
  row += ',';
  row += point.eventKey;
  row += ',';
  if (point.pointType != 0) row += std::to_string(point.pointType);
  row += ',';
  row += point.boomEventKey;
  return row;
}
