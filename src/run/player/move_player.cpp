/*
 * Moves the player through a run in step with the song. OnGameInit resets the state and starts
 * listening for touches, and OnGameFinish or OnDestroy stops that. While the run is playing, each
 * Update finds the ground or follows a timed jump, then steers sideways in Turn, then moves
 * forward and vertically in Move. Chart actions do not move the player themselves: Jump sets
 * ySpeed and JumpLength sets a time span, both picked up by the next update.
 */
#include "run/player/move_player.h"

#include <cmath>

#include "engine/app/screen.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/time/time.h"
#include "framework/core/world_local.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/core/jump_point_param.h"
#include "run/core/point.h"
#include "run/flow/h_game_manager.h"
#include "run/map/map_core.h"
#include "run/player/move_player_ai.h"

ENGINE_REGISTER(MovePlayer);

namespace {
struct MovePlayerStatics {
  engine::Ref<MovePlayer> instance;
  float startY = 0.98f;
};
MovePlayerStatics& Statics() { return framework::WorldLocal<MovePlayerStatics>(); }

float SongTime() {
  GameCore* core = GameCore::Instance();
  return core ? core->GetTrackTime() : 0.0f;
}
}  // namespace

MovePlayer* MovePlayer::Instance() { return Statics().instance.get(); }
float& MovePlayer::startY() { return Statics().startY; }

void MovePlayer::Awake() { Statics().instance = this; }

void MovePlayer::Start() {
  cont = GetComponent<engine::CharacterController>();
  // The height the player has in the scene becomes the base height that GetLengthJumpY adds to the
  // road.
  startY() = transform()->position().y;
}

void MovePlayer::OnDestroy() {
  // Another player may have registered itself since, and its entry must stay.
  if (Statics().instance.get() == this) Statics().instance = nullptr;
  if (listened)
    if (HGameManager* manager = HGameManager::InstanceOrNull())
      manager->onPointerDown -= engine::Delegate<void()>(this, &MovePlayer::OnTouchStart);
}

void MovePlayer::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("ySpeed", ySpeed);
  v("startZ", startZ);
  v("onGameInit", onGameInit);
  v("onGameStart_Pre", onGameStart_Pre);
  v("onGameStart", onGameStart);
  v("onGameFinish", onGameFinish);
}

engine::CharacterController* MovePlayer::GetController() {
  // Looked up on demand as well, so a move made before Start still finds the controller.
  if (!cont) cont = GetComponent<engine::CharacterController>();
  return cont.get();
}

void MovePlayer::ControllMove(engine::Vector3 motion) {
  if (engine::CharacterController* controller = GetController())
    controller->Move(motion);
  else
    transform()->set_position(transform()->position() + motion);
}

// ---- run phases ----

void MovePlayer::OnGameInit() {
  GameSetting* setting = GameSetting::Instance();
  const float d = setting->GameStartDelayTime;
  InvincibleTime = 0;
  // The run begins before song time 0: a delay of 3 seconds puts the player at the position for -3
  // s.
  const float z0 = GameCore::TimeToZpos(-d);
  const float y0 = GameCore::TimeToYPos(-d);
  startZ = 0;
  transform()->set_position(engine::Vector3(0, y0, z0));
  ControllMove(-transform()->up() * kSettleDrop);
  currentZ = z0;
  // Equal start and target times mean no timed jump is running; -3 s gives -3000 for both.
  targetJumpTime = startJumpTime = static_cast<int>(-d * 1000);
  jumpForce = 0;
  currentX = 0;
  ySpeed = setting->PlayerGrip;
  transitionTimer = 0;
  // The flag keeps a second OnGameInit without a finish between from adding the touch handler
  // twice.
  if (!listened) {
    if (HGameManager* manager = HGameManager::Instance()) {
      manager->onPointerDown += engine::Delegate<void()>(this, &MovePlayer::OnTouchStart);
      listened = true;
    }
  }
  lockInput = false;
  targetX = 0;
  OnMoveOverride = nullptr;
  OnYSpeedOverride = nullptr;
  HP = setting->PlayerHP;
  CallOnGameStartEvent();
}

void MovePlayer::CallOnGameStartEvent() {
  // A listener may destroy this player, so the reference is tested before another member is
  // touched. The other event methods do the same.
  engine::Ref<MovePlayer> self(this);
  onGameInitEvent.Invoke();
  if (self) onGameInit.Invoke();
}

void MovePlayer::OnGameStart_Pre() { onGameStart_Pre.Invoke(); }
void MovePlayer::OnGameStart() { onGameStart.Invoke(); }

void MovePlayer::OnGameFinish(bool breakGame) {
  if (listened) {
    if (HGameManager* manager = HGameManager::InstanceOrNull())
      manager->onPointerDown -= engine::Delegate<void()>(this, &MovePlayer::OnTouchStart);
    listened = false;
  }
  engine::Ref<MovePlayer> self(this);
  onGameFinishEvent.Invoke(breakGame);
  if (self && !breakGame) onGameFinish.Invoke();
}

void MovePlayer::OnGameFaild() {
  engine::Ref<MovePlayer> self(this);
  onDeadEvent.Invoke();
  if (self) onFaildEvent.Invoke();
}

void MovePlayer::OnRevive() {
  engine::Ref<MovePlayer> self(this);
  onReviveEvent.Invoke();
  if (self) InvincibleTime = GameSetting::Instance()->reviveInvincibleTime;
}

void MovePlayer::UnlockInput(float animTransitionDuration) {
  lockInput = false;
  HGameManager* manager = HGameManager::Instance();
  // A finger already down starts its press afresh from where it is now.
  if (manager && manager->press) {
    manager->startPos = manager->currentPos;
    OnTouchStart();
  }
  transitionTimer = animTransitionDuration;
  // Turn eases from currentX, so it has to match the real position or the player would jump back
  // to an older x.
  currentX = transform()->localPosition().x;
}

void MovePlayer::OnTouchStart() {
  const engine::Vector3 local = transform()->localPosition();
  startPos = engine::Vector2(local.x, local.y);
}

// ---- chart actions ----

void MovePlayer::Jump(float force, float anim) {
  // Drop takes gravity off this speed frame by frame, so the landing time follows from the force
  // and the ground.
  ySpeed = force;
  transitionTimer = 0;
  onJumpEvent.Invoke(force, anim, JumpPointParam::JumpForceToTime(force));
}

void MovePlayer::JumpLength(int time, float force, float anim) {
  const int now = static_cast<int>(SongTime() * 1000);
  startJumpTime = now;
  // This jump is bound to song time: it ends at the target time whatever the frame rate.
  targetJumpTime = now + time;
  jumpForce = force;
  onJumpEvent.Invoke(force, anim, static_cast<float>(time) / 1000.0f);
}

void MovePlayer::Damage(int damage, const Point& point) {
  HP -= damage;
  if (HP > 0) return;
  if (GameCore* core = GameCore::Instance()) core->Faild("damage", &point);
}

// ---- others ----

void MovePlayer::PlayAnim(const AnimatorParam& param) { onPlayAnimEvent.Invoke(param); }
void MovePlayer::CallReviveInvincibleEvent() { onReviveInvincibleEvent.Invoke(); }

float MovePlayer::GetLengthJumpY(int currentTimeInt, int startJumpTime, int targetJumpTime,
                                 float jumpForce, float targetAddY) {
  const float zc = GameCore::TimeToZpos(static_cast<float>(currentTimeInt) / 1000.0f);
  const float zt = GameCore::TimeToZpos(static_cast<float>(targetJumpTime) / 1000.0f);
  const float s = std::tan(GameSetting::Instance()->Angle * engine::Mathf::Deg2Rad) * zc;
  // The share of the jump that has passed: from 1000 to 1600, time 1300 gives 0.5. The start and
  // target times must differ.
  const float p = 1.0f - static_cast<float>(targetJumpTime - currentTimeInt) /
                             static_cast<float>(targetJumpTime - startJumpTime);
  // Zero at both ends and highest halfway, at a quarter of jumpForce: a force of 8 rises 2.
  const float arc = jumpForce * p * (1 - p);
  const float hc = MapCore::GetYChange(zc) - s;
  // Uses the slope at the current z for the landing height too, so the blend below carries only
  // the difference in height steps and targetAddY.
  const float ht = MapCore::GetYChange(zt) - s + targetAddY;
  return arc + hc + engine::Mathf::Clamp01(p) * (ht - hc) + startY() + 0.5f;
}

void MovePlayer::Update() { UpdatePos(); }

void MovePlayer::UpdatePos() {
  GameCore* core = GameCore::Instance();
  if (!core || core->playState() != PlayState::ePlaying) return;
  engine::Ref<MovePlayer> self(this);
  const float dt = engine::Time::deltaTime();
  if (InvincibleTime >= 0) {
    // The timer starts a run at 0, which passes the test above, so the event also fires in the
    // first playing frame. Once below zero the block is skipped until OnRevive sets a new time.
    InvincibleTime -= dt;
    if (InvincibleTime <= 0) onReviveInvincibleEvent.Invoke();
    if (!self) return;
  }
  const int t = static_cast<int>(core->GetTrackTime() * 1000);
  const bool lengthJump = t < targetJumpTime;
  float jumpY = 0;
  // A timed jump skips both the ground ray and Drop, so ySpeed and isOnGround keep their values
  // until it ends.
  if (lengthJump) {
    if (transitionTimer > 0) transitionTimer -= dt;
    jumpY = GetLengthJumpY(t, startJumpTime, targetJumpTime, jumpForce, 0);
  } else {
    engine::RaycastHit hit;
    const engine::Vector3 at = transform()->position();
    // Triggers are ignored, so trigger colliders are not taken for ground.
    if (engine::Physics::Raycast(at, engine::Vector3(0, -1, 0), hit, kGroundRay,
                                 GameCore::defaultLayer(),
                                 engine::QueryTriggerInteraction::Ignore)) {
      lastGroud = hit.collider ? hit.collider->gameObject() : nullptr;
      isOnGround = true;
      // Any hit within the ray counts as ground, but the player is set onto it only when it is
      // less than kGroundSnapBelow under the player.
      if (hit.point.y > at.y - kGroundSnapBelow)
        transform()->set_position(hit.point + engine::Vector3(0, kGroundSnapHeight, 0));
    } else {
      isOnGround = false;
    }
    Drop(dt);
  }
  // Turn writes x straight to the transform, so it runs before Move, which reads the position
  // afresh and adds no sideways step.
  Turn(dt);
  Move(dt, lengthJump, jumpY);
  if (self) onMoveCallback.Invoke();
}

void MovePlayer::Drop(float dt) {
  const float gravity = GameSetting::Instance()->Gravity;
  // On the ground an upward speed is left alone, so a new jump can lift off. Only a fall faster
  // than gravity's value is reset: with gravity 20, -25 becomes PlayerGrip and -5 stays.
  if (!isOnGround)
    ySpeed -= gravity * dt;
  else if (ySpeed < -gravity)
    ySpeed = GameSetting::Instance()->PlayerGrip;
  if (OnYSpeedOverride) ySpeed = OnYSpeedOverride(transform()->position(), ySpeed);
}

void MovePlayer::Turn(float dt) {
  GameSetting* setting = GameSetting::Instance();
  if (setting->AutoMove) {
    MovePlayerAI::UpdateAuto(transform(), setting->clampMoveXStart, setting->clampMoveXEnd);
    return;
  }
  HGameManager* manager = HGameManager::Instance();
  if (lockInput || !manager) return;
  if (!manager->press) {
    // Without a press the target follows the player, so the next drag starts from where the player
    // is.
    targetX = transform()->position().x;
    return;
  }
  const float band = setting->clampMoveXEnd - setting->clampMoveXStart;
  const float width = static_cast<float>(engine::Screen::width());
  // The drag counts as a share of the screen width: 108 of 1080 pixels with factor 1 moves the
  // target by a tenth of the band.
  const float drag = width > 0 ? manager->delta.x / width * setting->ReductionFactor : 0.0f;
  targetX =
      engine::Mathf::Clamp(targetX + band * drag, setting->clampMoveXStart, setting->clampMoveXEnd);
  if (!setting->freeDrag) targetX = GameCore::GetTrack(targetX);
  // The clamp keeps a long frame from overshooting: 0.05 s at speed 30 gives 1.5, cut to 1, which
  // lands on the target.
  currentX += (targetX - currentX) * engine::Mathf::Clamp01(dt * setting->DragSpeed);
  const engine::Vector3 at = transform()->position();
  transform()->set_position(engine::Vector3(currentX, at.y, at.z));
}

void MovePlayer::Move(float dt, bool lengthJump, float jumpY) {
  const engine::Vector3 at = transform()->position();
  currentZ +=
      (GameCore::TimeToZpos(SongTime()) - currentZ) * engine::Mathf::Clamp01(dt * kForwardFollow);
  // The forward step is the gap between the wanted and the real z, so a blocked or short move is
  // made up in later frames.
  engine::Vector3 step(0, ySpeed * dt, startZ + currentZ - at.z);
  if (OnMoveOverride) step = OnMoveOverride(at + step) - at;
  // Set after the override, so a timed jump decides the height even when OnMoveOverride changes
  // the step.
  if (lengthJump) step.y = jumpY - at.y;
  move = step;
  ControllMove(step);
}
