#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/scene/transform.h"

class PointInstance;
struct MapItem;

// The auto-player: steers the player sideways to the nearest scored point of the next group of
// placed points, arriving at its x shortly before it reaches the point. Static state, per world.
class MovePlayerAI {
 public:
  using PointPtr = std::shared_ptr<PointInstance>;

  static constexpr int kGroupSpan = 100;       // ms: points this close to the first join its group
  static constexpr float kCloseEnough = 0.1f;  // sideways distance that needs no move
  static constexpr float kArriveEarly = 0.1f;  // seconds the player is at the target's x early

  struct State {
    std::string lastPointDisName;
    std::vector<PointPtr> currentPoints;
    std::vector<PointPtr> nextPoints;
    std::shared_ptr<MapItem> currentMapItem;
    bool nullMap = false;
    int currentPointTime = 0;
    int currentRoadTime = 0;
    int nextPointTime = 0;
    float currentX = 0;
    float currentZ = 0;
    float nextX = 0;
    float nextZ = 0;
    bool doMove = false;
    float autoMoveSpeed = 0;
    float maxDis = 12;
  };
  static State& state();

  // Resets the target so that the first auto step picks one at once.
  static void OnGameInit();
  // One sideways step of the player inside the band [clampMoveXStart, clampMoveXEnd].
  static void UpdateAuto(engine::Transform* player, float clampMoveXStart, float clampMoveXEnd);
  // Picks the next target for the player.
  static void BuildNext(engine::Transform* player);
  // Collects the group of scored points after song time `time` (ms) into currentPoints.
  static void UpdateNext(int time);
  // A cubic Bezier curve through four control points.
  static engine::Vector3 CubicSplines(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                      engine::Vector3 p3, float t);
};
