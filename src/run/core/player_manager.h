#pragma once
#include <map>
#include <vector>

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

  // Enters a placed point under its collider object's id; the map's nodes are kept for reuse,
  // so a steady run places and retires points without touching the heap.
  void ShowPoint(int instanceID, PointInstance* point);
  // Takes the entry out when it still names `point`.
  void HidePoint(int instanceID, const PointInstance* point);

  // Instance id of a collider's object to its placed point.
  std::map<int, PointInstance*> allShowPoint;

 private:
  std::vector<std::map<int, PointInstance*>::node_type> spareNodes_;
};
