#pragma once
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector3.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "run/core/jump_point_param.h"

struct Point;
struct PointSettingItem;
class PointInstanceBase;
class SingleItemEvent;

// One placed chart point: its pooled object, its row and where it is in its life (placed,
// touched, fired, recycled). Made when the row is built, dropped when recycled.
class PointInstance : public std::enable_shared_from_this<PointInstance> {
 public:
  using PointEvent = engine::Event<void(PointSettingItem*, PointInstance*)>;

  // The jumps of the current run, in build order.
  static std::vector<JumpPointParam>& jumpPoints();
  // Guide arrows shown in this run (kept by the run core, which resets it).
  static int& index();
  // Raised as the player touches a point, and as a touched point fires.
  static PointEvent& prePointTrigger();
  static PointEvent& onPointBoom();

  // Empties the jump list.
  static void Init();
  // Height of a force jump t seconds after it left the ground.
  static float GetJumpYPos(float t, float jumpForce);

  // The player touched the point.
  void Trigger();
  // Pays a touched point out: sound, haptic, score, coins, damage, then the listeners.
  void Boom();
  // Gives the object back to its pool and lets go of the row; nothing when done already.
  void Recycle();
  bool recycled() const { return recycled_; }

  int type = 0;
  Point* SourcePoint = nullptr;
  bool InRoad = true;
  bool damgePoint = false;
  engine::Ref<engine::Transform> transform;
  float timer = 0;
  bool boom = false;
  bool boomed = false;
  bool Hit = false;
  int targetPlayTime = 0;
  engine::Ref<SingleItemEvent> eventItem;
  engine::Ref<PointInstanceBase> pointInstanceScript;
  engine::Ref<engine::GameObject> ArrowObject;
  int instanceID = 0;
  int JumpIndex = -1;
  float speed = 0;
  engine::Vector3 direction;
  engine::Vector3 startPos;
  int left = 0;

 private:
  void CallEventItem(const char* key);
  bool recycled_ = false;
};
