#pragma once
#include <string>

// Car ownership by fragments ("CarS_" + index in the car-info record) and the car in use.
class CarManager {
 public:
  CarManager() = delete;
  static std::string carKey(int id) { return "CarS_" + std::to_string(id); }
  static int GetRealFragmentCount(int id);
  static int AddCount(int id, int addCount);
  // The car of the coming run: "DefaultCar" when set (0 or more), else the run's song's own
  // "DC_" car, else -1.
  static int GetCurrentIndex();
  // "Use_Car", then "DefaultCar" = id, written.
  static void ApplyCar(int id, const std::string& useType);
};
