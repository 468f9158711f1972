/*
 * Plays an animator, a legacy clip and a particle system at a tenth of normal speed, beside clocks
 * that should ignore the time scale. After 2 seconds of frames the scaled ones must stand at 0.2
 * and the unscaled ones at 2.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/time/stopwatch.h"
#include "engine/time/time.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class SlowMotionTest : public testing_support::EngineTest {};

// A time scale of 0.1 slows animators, clips and particles, but not the unscaled clocks.
TEST_F(SlowMotionTest, SlowMotionSlowsAnimationAndParticlesOnly) {
  auto* controller = world->CreateObject<AnimatorController>();
  // A state of length 1 makes normalizedTime equal the seconds played, and it keeps counting past
  // the first loop.
  controller->AddState("Spin", 1.0f, true);
  GameObject* go = GameObject::New("Thing");
  auto* animator = go->AddComponent<Animator>();
  animator->set_runtimeAnimatorController(controller);
  auto* ui = GameObject::New("Ui")->AddComponent<Animator>();
  ui->set_runtimeAnimatorController(controller);
  ui->updateMode = AnimatorUpdateMode::UnscaledTime;
  auto* clip = world->CreateObject<AnimationClip>();
  clip->set_name("Bob");
  clip->length = 10.0f;
  auto* legacy = go->AddComponent<Animation>();
  legacy->AddClip(clip, "Bob");
  legacy->Play("Bob");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main().startLifetime = 100.0f;
  ps->emission().rateOverTime = 10.0f;
  ps->Play();
  Stopwatch watch;
  watch.Start();

  Time::set_timeScale(0.1f);
  RunFor(2.0);

  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-3f);
  EXPECT_NEAR((*legacy)["Bob"]->time(), 0.2f, 1e-3f);
  EXPECT_NEAR(ps->time(), 0.2f, 1e-3f);
  // 10 a second for 0.2 scaled seconds.
  EXPECT_EQ(ps->particleCount(), 2);
  EXPECT_NEAR(ui->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-3f);
  EXPECT_NEAR(Time::unscaledTime(), 2.0f, 0.02f);
  EXPECT_NEAR(watch.ElapsedSeconds(), 2.0, 0.02);

  // Particles that ask for unscaled time ignore it too.
  ps->main().useUnscaledTime = true;
  // The scale is still 0.1. The 0.2 so far plus a full second gives 1.2, where scaled time would
  // have reached only 0.3.
  RunFor(1.0);
  EXPECT_NEAR(ps->time(), 1.2f, 1e-3f);
}

}  // namespace
}  // namespace engine
