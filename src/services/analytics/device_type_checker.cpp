/*
 * Tries the screen's shape first and its physical diagonal second, regardless of orientation.
 */
#include "services/analytics/device_type_checker.h"

#include <algorithm>
#include <cmath>

#include "engine/app/screen.h"

ENUM_Device_Type DeviceTypeChecker::GetDeviceType() {
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  const int longSide = std::max(width, height);
  const int shortSide = std::min(width, height);
  // Integer division: 2340x1080 gives 2 and is a Phone, 1920x1080 gives 1 and goes on to the size
  // test. The zero check prevents a division by zero.
  if (shortSide > 0 && longSide / shortSide >= 2) return ENUM_Device_Type::Phone;
  const float dpi = engine::Screen::dpi();
  if (dpi <= 0) return ENUM_Device_Type::Pad;  // no size known: only the shape decides
  const double w = width / static_cast<double>(dpi);
  const double h = height / static_cast<double>(dpi);
  // 2048x1536 at 264 dpi is about 7.76 by 5.82 inches, a diagonal near 9.7, so Pad.
  return std::sqrt(w * w + h * h) <= 6.5 ? ENUM_Device_Type::Phone : ENUM_Device_Type::Pad;
}
