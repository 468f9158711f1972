#pragma once
#include <functional>

#include "engine/core/event.h"
#include "engine/core/event_list.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "run/core/animator_param.h"

struct Point;

// The player's movement controller, one per scene: forward distance from song time, sideways
// drag inside a fixed band (or the auto-player), a short ground ray and gravity or a timed
// length-jump arc, hit points and the one invincibility counter. The run core drives its
// phases; the animation controller listens to its instance events.
class MovePlayer : public engine::Behaviour {
  ENGINE_OBJECT(MovePlayer, engine::Behaviour)

 public:
  using MoveOverrideCallBack = std::function<engine::Vector3(engine::Vector3)>;
  using YSpeedOverrideCallBack = std::function<float(engine::Vector3, float)>;

  static constexpr float kGroundRay = 1;  // length of the ground ray
  static constexpr float kGroundSnapBelow = 0.175f;
  static constexpr float kGroundSnapHeight = 0.3f;
  static constexpr float kForwardFollow = 20;  // forward smoothing per second
  static constexpr float kSettleDrop = 0.1f;   // first move onto the road

  // The controller that woke last (null once it is destroyed).
  static MovePlayer* Instance();
  // The player's world y when it started: the base of jump arcs.
  static float& startY();
  // Height of a length jump from `startJumpTime` to `targetJumpTime` (ms) at `currentTimeInt`.
  static float GetLengthJumpY(int currentTimeInt, int startJumpTime, int targetJumpTime,
                              float jumpForce, float targetAddY);

  // ---- run phases (called by the run core) ----
  virtual void OnGameInit();
  void CallOnGameStartEvent();
  void OnGameStart_Pre();
  void OnGameStart();
  void OnGameFinish(bool breakGame);
  void OnGameFaild();
  void OnRevive();
  void UnlockInput(float animTransitionDuration);

  // ---- chart actions (called as points fire) ----
  void Jump(float force, float anim);
  void JumpLength(int time, float force, float anim);
  void Damage(int damage, const Point& point);

  // ---- others ----
  void PlayAnim(const AnimatorParam& param);
  void CallReviveInvincibleEvent();
  engine::CharacterController* GetController();
  void ControllMove(engine::Vector3 motion);
  // The game flow manager's pointer-down: the drag starts from the player's local position.
  void OnTouchStart();
  // One frame of movement; nothing unless the run plays.
  virtual void UpdatePos();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

  // ---- fields ----
  bool isOnGround = false;
  float ySpeed = -10;
  engine::Vector3 move;
  float startZ = 0;
  int HP = 0;
  bool listened = false;
  engine::EventList<> onGameInit;
  engine::EventList<> onGameStart_Pre;
  engine::EventList<> onGameStart;
  engine::EventList<> onGameFinish;
  float InvincibleTime = 0;
  engine::Event<void()> onMoveCallback;
  engine::Ref<engine::GameObject> lastGroud;
  MoveOverrideCallBack OnMoveOverride;
  YSpeedOverrideCallBack OnYSpeedOverride;
  float currentZ = 0;

  // (force, animation index, expected air time in seconds)
  engine::Event<void(float, float, float)> onJumpEvent;
  engine::Event<void()> onDeadEvent;
  engine::Event<void(bool)> onGameFinishEvent;
  engine::Event<void()> onGameInitEvent;
  engine::Event<void()> onFaildEvent;
  engine::Event<void()> onReviveEvent;
  engine::Event<void()> onReviveInvincibleEvent;
  engine::Event<void(const AnimatorParam&)> onPlayAnimEvent;

  int targetJumpTime = 0;
  int startJumpTime = 0;
  float jumpForce = 0;
  engine::Vector2 startPos;
  float currentY = 0;
  float currentX = 0;
  bool lockInput = false;
  bool lockAnim = false;
  float transitionTimer = 0;
  float targetX = 0;

 private:
  void Drop(float dt);
  void Turn(float dt);
  void Move(float dt, bool lengthJump, float jumpY);

  engine::Ref<engine::CharacterController> cont;
};
