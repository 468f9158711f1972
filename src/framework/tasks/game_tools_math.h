/*
 * Compares vector lengths through their squares and offers a straight-line distance, as static
 * helpers without state.
 */
#pragma once
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace framework {

class GameToolsMath {
 public:
  // Vector length tests without square roots.
  class Mathf {
   public:
    // Strictly longer: (3, 4, 0) against 5 tests 25 > 25 and gives false. Squaring drops the sign
    // of `dis`, so -5 acts like 5.
    static bool Long(const engine::Vector3& vector, float dis) {
      return vector.x * vector.x + vector.y * vector.y + vector.z * vector.z > dis * dis;
    }
    static bool Long(const engine::Vector2& vector, float dis) {
      return vector.x * vector.x + vector.y * vector.y > dis * dis;
    }
    static bool Long(const engine::Vector3& vector1, const engine::Vector3& vector2) {
      return vector1.x * vector1.x + vector1.y * vector1.y + vector1.z * vector1.z >
             vector2.x * vector2.x + vector2.y * vector2.y + vector2.z * vector2.z;
    }
    static float Distance(const engine::Vector3& vector1, const engine::Vector3& vector2);
  };
};

}  // namespace framework
