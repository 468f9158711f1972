#pragma once
#include <map>
#include <string>

struct Point;

enum class JumpPointType { eJumpForce = 0, eJumpLength = 1 };

// The jump a point's boom-event key asks for, made when the jump point is built.
struct JumpPointParam {
  static constexpr float kDefaultJumpForce = 2.5f;  // a force part that is not a number

  Point* point = nullptr;  // the row
  JumpPointType jumpPointType = JumpPointType::eJumpForce;
  float jumpForce = 0;  // upward speed
  int jumpTime = 0;     // ms in the air
  float jumpAnim = 0;   // animation selector handed to the player
  float sourceY = 0;    // height of the jump point's object when built
  bool callAway = false;
  std::map<std::string, float> paramDic;

  // From the row's key "<name>_<ignored>_<force>_<anim>"; the air time follows from the force.
  // `sourceY` is the height of the placed point's object.
  static JumpPointParam NewForce(Point& row, float sourceY);
  // From the row's key "<name>_<time ms>_<force>_<anim>".
  static JumpPointParam NewLength(Point& row, float sourceY);
  // Seconds in the air of a jump with this upward speed on the road's slope under the run's
  // gravity: 2 x (force + tan(Angle)) / Gravity; 0 (logged) without gravity.
  static float JumpForceToTime(float jumpForce);
};
