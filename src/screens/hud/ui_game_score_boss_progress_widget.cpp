/*
 * Empties a boss health bar as the song runs and plays the lock-on sequence of a boss attack.
 * Update handles the bar, while CallBossAttack, reached by notification or key, starts LockOn as a
 * tool coroutine. LockOn goes through timed phases, using Follow to move the pointer in the first
 * two, and ends by restarting the strike effect at the last aimed x.
 */
#include "screens/hud/ui_game_score_boss_progress_widget.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/routine/waits.h"
#include "engine/time/time.h"
#include "framework/tasks/game_tools.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "run/player/move_player.h"
#include "screens/hud/ui_game_score_boss_animator.h"
#include "screens/hud/ui_game_score_boss_attack_effect.h"

ENGINE_REGISTER(UI_GameScore_BossProgressWidget);
NHANDLE_REGISTER(UI_GameScore_BossProgressWidget);

namespace {
bool RunPlays() {
  GameCore* core = GameCore::Instance();
  return core && core->playState() == PlayState::ePlaying;
}

// Where the player's character stands.
engine::Vector3 PlayerPosition() {
  MovePlayer* player = MovePlayer::Instance();
  // Without a player the aim falls back to the world origin.
  return player ? player->transform()->position() : engine::Vector3::zero();
}
}  // namespace

void UI_GameScore_BossProgressWidget::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("Progress", Progress);
  v("point", point);
  v("pointerAnim", pointerAnim);
  v("icon", icon);
  v("time_1", time_1);
  v("time_2", time_2);
  v("time_3", time_3);
  v("lockSpeed", lockSpeed);
}

void UI_GameScore_BossProgressWidget::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("BossAttack", &UI_GameScore_BossProgressWidget::CallBossAttack);
}

void UI_GameScore_BossProgressWidget::OnActiveWidget() {
  UIWidgetBase::OnActiveWidget();
  PlayPointer("Base Layer.null");
  if (engine::Image* image = icon.get())
    image->set_overrideSprite(SongManager::GetLevelIcon(HGameManager::currentLevel()));
}

void UI_GameScore_BossProgressWidget::Update() {
  if (!isActive) return;  // only on a boss level's HUD
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) CallBossAttack();
  GameCore* core = GameCore::Instance();
  // An end time of zero would divide by zero below, so the bar keeps its fill until the length is
  // known.
  if (!core || core->playState() != PlayState::ePlaying || core->endTime <= 0) return;
  // 30 s into a 120 s song leaves the bar at 0.75.
  if (engine::Image* health = Progress.get())
    health->set_fillAmount(1 - core->GetTrackTime() / core->endTime);
}

void UI_GameScore_BossProgressWidget::CallBossAttack() { GameTools::StartToolCoroutine(LockOn()); }

void UI_GameScore_BossProgressWidget::PlayPointer(const char* state) {
  if (engine::Animator* anim = pointerAnim.get()) anim->Play(state);
}

void UI_GameScore_BossProgressWidget::PlacePointer(const engine::Vector3& world) {
  if (engine::RectTransform* pointer = point.get())
    pointer->set_anchoredPosition(
        HGameManager::WorldPosToUIPosition(world + engine::Vector3::up() * kPointerLift));
}

bool UI_GameScore_BossProgressWidget::Follow(float& timer, engine::Vector3& target,
                                             engine::Vector3& last) {
  // Returning before anything is written keeps the timer, the aim and the pointer where they were.
  if (!RunPlays()) return false;
  const float dt = engine::Time::deltaTime();
  timer += dt;
  const engine::Vector3 p = PlayerPosition();
  // Only x lags behind the player; y and z are copied. With lockSpeed 5 and a frame of 0.02 s, a
  // tenth of the gap closes, and the clamp keeps a long frame from overshooting.
  target.x += (p.x - target.x) * std::clamp(dt * lockSpeed, 0.0f, 1.0f);
  target.y = p.y;
  target.z = p.z;
  last = target;
  PlacePointer(target);
  return true;
}

engine::Routine UI_GameScore_BossProgressWidget::LockOn() {
  // The routine is not started on this widget and may outlive it, so self is tested after each
  // wait before a member is touched.
  engine::Ref<UI_GameScore_BossProgressWidget> self(this);
  PlayPointer("Base Layer.Start");
  float timer = 0;
  engine::Vector3 target = PlayerPosition();
  engine::Vector3 last = target;
  PlacePointer(target);
  const engine::WaitForEndOfFrame endOfFrame;
  // The order of the test matters: time_1 is a member and may be read only once self holds.
  while (self && timer <= time_1) {
    Follow(timer, target, last);
    co_await endOfFrame;
  }
  if (!self) co_return;
  PlayPointer("Base Layer.Lock");
  timer = 0;
  while (self && timer <= time_2) {
    Follow(timer, target, last);
    co_await endOfFrame;
  }
  if (!self) co_return;
  PlayPointer("Base Layer.Locked");
  // Follow is no longer called from here on, so the aim stays at its last point and the player has
  // time_3 seconds of play to move away.
  timer = 0;
  if (UI_GameScore_BossAnimator* boss = UI_GameScore_BossAnimator::Instance())
    if (engine::Animator* anim = boss->animator.get())
      anim->CrossFade("Base Layer.big_attack", 0.1f);
  while (self && timer <= time_3) {
    if (RunPlays()) timer += engine::Time::deltaTime();
    co_await endOfFrame;
  }
  if (!self) co_return;
  if (UI_GameScore_BossAttackEffect* effect = UI_GameScore_BossAttackEffect::Instance()) {
    engine::Transform* t = effect->transform();
    engine::Vector3 at = t->position();
    // Only the sideways position follows the aim; the effect keeps its own y and z.
    at.x = last.x;
    t->set_position(at);
    // Off and on again, so a strike still active from an earlier attack restarts.
    effect->gameObject()->SetActive(false);
    effect->gameObject()->SetActive(true);
  }
  const engine::WaitForSeconds strike(1);
  co_await strike;
  // The widget may have gone during the strike wait.
  if (self) PlayPointer("Base Layer.null");
}
