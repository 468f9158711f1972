#pragma once
#include <map>

#include "engine/scene/behaviour.h"

class PointInstance;

// Maps the objects of placed points' colliders back to their points, for the player's
// triggers. One per run scene.
class PlayerManager : public engine::Behaviour {
  ENGINE_OBJECT(PlayerManager, engine::Behaviour)

 public:
  // The manager that woke last (null once it is destroyed).
  static PlayerManager* Instance();

  void Awake() override;
  void OnDestroy() override;

  // Instance id of a collider's object to its placed point.
  std::map<int, PointInstance*> allShowPoint;
};
