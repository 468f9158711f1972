// GameCore_V11: the base speed by car and the chart's car switches.
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "progression/collection/car_manager.h"
#include "progression/collection/car_setting.h"
#include "run/core/boom_event_key.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/core/time_slot_search.h"
#include "run/v11/game_core_v11.h"
#include "run/v11/game_core_v11_statics.h"

namespace {
constexpr int kCarSwitchType = -2;
constexpr std::string_view kCarPrefix = "!BS_";
constexpr float kFree = std::numeric_limits<float>::max();

float MoveSpeed() { return GameSetting::Instance()->MoveSpeed; }

// The car's speed from the car catalog; MoveSpeed (logged) for a car it does not hold.
float CarSpeed(int index) {
  const CarSetting* cars = CarSetting::Instance();
  const CarSettingItem* row = cars ? cars->GetSetting(index) : nullptr;
  if (!row) {
    engine::Log::Error("获取不到对应索引的Car:" + std::to_string(index));
    return MoveSpeed();
  }
  return static_cast<float>(row->Speed);
}

// The chosen car of the running song and its speed, looked up again for a new song or chart.
void RefreshChosenCar(GameCoreV11Statics& s, const SongItem* song) {
  if (s.speedKnown && s.speedSong == song) return;
  const int car = CarManager::GetCurrentIndex();
  s.carChosen = car >= 0;
  s.chosenCarSpeed = s.carChosen ? CarSpeed(car) : 0;
  s.speedSong = song;
  s.speedKnown = true;
}
}  // namespace

const GameCore_V11::CarSwitch* GameCore_V11::GetTimeParam(float t) {
  const std::vector<CarSwitch>& table = switchAnimatorTimePoints();
  return table.empty() ? nullptr : LastSlotBefore(table, t);
}

int GameCore_V11::TimeToSwitchCar(float t) {
  const CarSwitch* slot = GetTimeParam(t);
  return slot && slot->t1 < t ? slot->t2 : -1;
}

float GameCore_V11::GetBaseSpeed(float t) {
  const GameCore* core = GameCore::Instance();
  const SongItem* song = core ? core->currentAuidoItem().get() : nullptr;
  if (!song) return MoveSpeed();
  GameCoreV11Statics& s = V11Statics();
  RefreshChosenCar(s, song);
  float speed = s.carChosen ? s.chosenCarSpeed : MoveSpeed();
  if (const CarSwitch* slot = GetTimeParam(t); slot && slot->t1 < t) speed = slot->t3;
  return speed;
}

void GameCore_V11::OnPrePointReaded(std::vector<Point>& points) {
  std::vector<CarSwitch>& table = switchAnimatorTimePoints();
  table.assign(kCarSwitchSlots, CarSwitch(kFree, -1, 0));
  GameCoreV11Statics& s = V11Statics();
  const GameCore* core = GameCore::Instance();
  s.speedKnown = false;
  RefreshChosenCar(s, core ? core->currentAuidoItem().get() : nullptr);
  size_t used = 0;
  for (Point& row : points) {
    if (row.pointType != kCarSwitchType) continue;
    // A chosen car runs the whole song: its switch rows are neither built nor speed changes.
    if (s.carChosen) {
      row.discard = true;
      continue;
    }
    // Rows past the fifth stay speed changes of the run core without switching a car.
    if (used >= table.size()) continue;
    const std::string_view key = row.boomEventKey;
    const int car = key.starts_with(kCarPrefix) ? BoomEventKey::IntPart(key, 1, 0) : 0;
    table[used++] = CarSwitch(static_cast<float>(row.StartTime) / 1000.0f, car, CarSpeed(car));
    row.V11_ToTarget = car;
  }
}
