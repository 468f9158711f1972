#pragma once
#include <string>

// Car ownership by fragments ("CarS_" + index in the car-info record) and the car in use.
class CarManager {
 public:
  CarManager() = delete;
  static std::string carKey(int id) { return "CarS_" + std::to_string(id); }
  static int GetRealFragmentCount(int id);
  static int AddCount(int id, int addCount);
  // "Use_Car", then "DefaultCar" = id, written.
  static void ApplyCar(int id, const std::string& useType);
};
