#pragma once
#include <map>
#include <string>

#include "engine/routine/routine.h"
#include "progression/collection/car_save_item.h"

// Trail ownership by fragments ("TrailS_" + index in the car-info record) and the trail in use.
// A static class whose state lives per engine world; empty until Init. Main thread only.
class TrailManager {
 public:
  TrailManager() = delete;

  // Start-up: loads the trail catalog (awaiting its Init), then reads the saved counts.
  static engine::Routine Init();
  // 100 for a trail open by default, else its fragments; 100 or more own the trail.
  static int GetRealFragmentCount(int id);
  // What the screens show: 100 while ads are off, else the real count.
  static int GetFragmentCount(int id);
  // Null (logged) for a trail without a save key.
  static CarSaveItem* GetSaveItem(int id);
  // Adds fragments and writes the record; the new count, or `addCount` for a trail without a
  // save key (nothing changes).
  static int AddCount(int id, int addCount);
  // "DefaultTrail", or -1 when it is negative.
  static int GetCurrentIndex();
  // "Use_Trail", then "DefaultTrail" = id, written.
  static void ApplyTrail(int id, const std::string& useType);

  static std::map<int, std::string>& KeyDic();
  static std::map<int, CarSaveItem>& SaveDic();
};
