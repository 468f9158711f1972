#pragma once
#include <map>
#include <string>

#include "engine/routine/routine.h"
#include "progression/collection/car_save_item.h"

// Car ownership by fragments ("CarS_" + index in the car-info record) and the car in use. A
// static class whose state lives per engine world; empty until Init. Main thread only.
class CarManager {
 public:
  CarManager() = delete;

  // Start-up: loads the car catalog (awaiting its Init), then reads the saved counts.
  static engine::Routine Init();
  // 100 for a car open by default, else its fragments; 100 or more own the car.
  static int GetRealFragmentCount(int id);
  // What the screens show: 100 while ads are off, else the real count.
  static int GetFragmentCount(int id);
  // Null (logged) for a car without a save key.
  static CarSaveItem* GetSaveItem(int id);
  // Adds fragments and writes the record; the new count, or `addCount` for a car without a
  // save key (nothing changes).
  static int AddCount(int id, int addCount);
  // The car of the coming run: "DefaultCar" when set (0 or more), else the run's song's own
  // "DC_" car, else -1.
  static int GetCurrentIndex();
  // "Use_Car", then "DefaultCar" = id, written.
  static void ApplyCar(int id, const std::string& useType);

  static std::map<int, std::string>& KeyDic();
  static std::map<int, CarSaveItem>& SaveDic();
};
