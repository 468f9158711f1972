/*
 * Turns chart rows into speed changes with the z at which each takes effect. The constructor
 * empties the table; Read then takes rows in time order, gets the new speed from SpeedOf and adds
 * the distance covered at the previous speed.
 */
#include "run/core/speed_change_reader.h"

#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "framework/data/invariant_number.h"
#include "run/core/game_core.h"

namespace {
constexpr std::string_view kSpeedPrefix = "CS_";
constexpr int kSpeedChangeType = -2;

// The new speed a row asks for, or none.
std::optional<float> SpeedOf(const Point& row) {
  const std::string_view key = row.boomEventKey;
  const float base = GameCore::GetBaseSpeed(static_cast<float>(row.StartTime) / 1000.0f + 0.01f);
  // The key must be longer than the prefix; a bare "CS_" falls through to the type test.
  if (key.size() > kSpeedPrefix.size() && key.substr(0, kSpeedPrefix.size()) == kSpeedPrefix) {
    float multiplier = 0;
    std::string error;
    if (Corvel::csv::ParseInvariant(key.substr(kSpeedPrefix.size()), multiplier, error)) return base * multiplier;
    return base;
  }
  if (row.pointType == kSpeedChangeType) return base;
  return std::nullopt;
}
}  // namespace

SpeedChangeReader::SpeedChangeReader(SpeedChangeTable& table) : table_(table) {
  table_.Reset();
  lastSpeed_ = GameCore::GetBaseSpeed(0);
}

bool SpeedChangeReader::Read(const Point& row, const std::string& chartName) {
  std::optional<float> speed = SpeedOf(row);
  if (!speed) return true;
  // If the last change set speed 20 at 1000 ms and z 10, a change at 3000 ms lies at 10 + 20 * 2 =
  // 50.
  const float z = z_ + lastSpeed_ * static_cast<float>(row.StartTime - lastMs_) / 1000.0f;
  if (!table_.Add(static_cast<float>(row.StartTime) / 1000.0f, *speed, z)) {
    engine::Log::Error("GameCore: chart \"" + chartName + "\" has more than " +
                       std::to_string(SpeedChangeTable::kSlotCount) + " speed changes; the change at " +
                       std::to_string(row.StartTime) + " ms is left out");
    return false;
  }
  // Moved on only after the table took the change, so a refused one leaves the earlier speed
  // running.
  z_ = z;
  lastMs_ = row.StartTime;
  lastSpeed_ = *speed;
  return true;
}
