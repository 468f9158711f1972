/*
 * Checks how ParticleSystem emits, moves and expires particles, and how play, pause, stop and
 * clear change its state. Make builds a system on an inactive object so that a test can finish the
 * settings before activation starts it. The tests then step frames and compare counts, positions
 * and states with values worked out by hand. Make also sets a lifetime of 100 seconds, longer than
 * the runs here, so a count equals the number emitted unless a test shortens that life.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include "engine/assets/sprite.h"
#include "engine/math/math_test_util.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using mathtest::Near;

class ParticleSystemTest : public testing_support::EngineTest {
 protected:
  // A system that is not playing yet, with long-lived particles and no rate.
  ParticleSystem* Make(const char* name = "Fx") {
    GameObject* go = GameObject::New(name);
    // Deactivated before the component is added, so that play-on-awake cannot start it with
    // default settings.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().startLifetime = 100.0f;
    ps->emission().rateOverTime = 0.0f;
    return ps;
  }
  // Activation is the start signal, so with playOnAwake off the system stays stopped after this.
  static void Start(ParticleSystem* ps) { ps->gameObject()->SetActive(true); }
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitTheExpectedCounts) {
  // A burst lists its time and count, then optionally the number of repeats and the interval:
  // {0.0f, 4, 3, 0.2f} emits 4 at 0, 0.2 and 0.4 seconds, 12 in all.
  struct Case {
    const char* what;
    float rate;
    std::vector<ParticleBurst> bursts;
    float duration;
    bool loop;
    double run;
    int expected;
  };
  // The looping burst fires at 0.1, 1.1 and 2.1 seconds, and the next is due at 3.1, after the run
  // of 3.05, so 3 x 5 = 15. The system that plays once emits 10 in its single second plus a burst
  // of 2, 12. The last case gives 10 x 0.5 + 3 = 8.
  const Case cases[] = {
      {"rate only", 20, {}, 5, true, 1.0, 20},
      {"burst at start", 0, {{0.0f, 30}}, 5, true, 0.5, 30},
      {"burst later", 0, {{0.5f, 7}}, 5, true, 0.45, 0},
      {"burst repeats each loop", 0, {{0.1f, 5}}, 1, true, 3.05, 15},
      {"repeating burst", 0, {{0.0f, 4, 3, 0.2f}}, 5, true, 1.0, 12},
      {"once: emission ends with the duration", 10, {{0.0f, 2}}, 1, false, 3.0, 12},
      {"rate and burst", 10, {{0.25f, 3}}, 5, true, 0.5, 8},
  };
  for (const Case& c : cases) {
    ParticleSystem* ps = Make();
    ps->main().duration = c.duration;
    ps->main().loop = c.loop;
    ps->emission().rateOverTime = c.rate;
    ps->emission().SetBursts(c.bursts);
    Start(ps);
    RunFor(c.run);
    EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
    // Removed at once, so that no system from an earlier case keeps running during the next.
    Object::DestroyImmediate(ps->gameObject());
  }
}

TEST_F(ParticleSystemTest, CountIsCappedAndParticlesDieAtTheEndOfTheirLife) {
  ParticleSystem* ps = Make();
  ps->main().maxParticles = 10;
  ps->main().startLifetime = 0.5f;
  // 25 are asked for and 10 fit. The other 15 are dropped, not postponed: once the first 10 have
  // died, the count below is 0.
  ps->emission().SetBursts({{0.0f, 25}});
  Start(ps);
  Step();
  EXPECT_EQ(ps->particleCount(), 10);
  std::vector<Particle> ps0;
  ps->GetParticles(ps0);
  EXPECT_FLOAT_EQ(ps0[0].startLifetime, 0.5f);
  RunFor(0.55);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());  // a looping system carries on
}

TEST_F(ParticleSystemTest, ParticlesFallUnderGravity) {
  // World-space particles store world coordinates, local-space ones store values relative to the
  // transform, so the local ones are converted before the same checks are applied.
  for (auto space : {ParticleSystemSimulationSpace::World, ParticleSystemSimulationSpace::Local}) {
    ParticleSystem* ps = Make();
    // Turned upside down: local-space particles still fall towards world down.
    ps->transform()->SetPositionAndRotation({0, 10, 0}, Quaternion::Euler(180, 0, 0));
    // With no start speed and no shape, the particle starts at rest at the transform's origin and
    // gravity alone moves it.
    ps->main().startSpeed = 0.0f;
    ps->main().gravityModifier = 1.0f;
    ps->main().simulationSpace = space;
    ps->shape().enabled = false;
    ps->emission().SetBursts({{0.0f, 1}});
    Start(ps);
    Step();  // emitted, not moved yet
    std::vector<Particle> out;
    ASSERT_EQ(ps->GetParticles(out), 1);
    Vector3 start = ps->transform()->TransformPoint(Vector3::zero());
    // Higher than any position reached, so the first comparison holds.
    float lastY = 1e9f;
    for (int frame = 1; frame <= 30; ++frame) {
      Step();
      ps->GetParticles(out);
      Vector3 world = space == ParticleSystemSimulationSpace::World
                          ? out[0].position
                          : ps->transform()->TransformPoint(out[0].position);
      EXPECT_LT(world.y, lastY);
      lastY = world.y;
    }
    // 30 frames at 60 a second are 0.5 seconds: the speed is 9.81 x 0.5 = 4.905 and the exact drop
    // about 1.226. Stepping with the speed from one end of each frame is off by half a frame of
    // final speed, 4.905 / 120 = 0.041, which the tolerance of 0.05 admits.
    float t = 30.0f / 60.0f;
    Vector3 worldVelocity = space == ParticleSystemSimulationSpace::World
                                ? out[0].velocity
                                : ps->transform()->TransformDirection(out[0].velocity);
    EXPECT_TRUE(Near(worldVelocity, {0, -9.81f * t, 0}, 1e-3f));
    // Stepped integration lands close to the exact fall of g t^2 / 2.
    EXPECT_NEAR(start.y - lastY, 0.5f * 9.81f * t * t, 0.05f);
    Object::DestroyImmediate(ps->gameObject());
  }
}

TEST_F(ParticleSystemTest, PlayOnAwakeReplaysEachTimeTheObjectIsActivated) {
  ParticleSystem* ps = Make("Pooled");
  ps->main().duration = 1.0f;
  ps->main().loop = false;
  ps->emission().SetBursts({{0.0f, 12}});
  // One object is used three times, as a pool would. Each activation must rewind the time to 0 and
  // fire the burst again, giving 12 each round rather than 24 or none.
  for (int use = 0; use < 3; ++use) {
    Start(ps);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
    RunFor(0.5);
    EXPECT_EQ(ps->particleCount(), 12) << "use " << use;
    ps->gameObject()->SetActive(false);  // back to the pool
    // Deactivation empties the system at once, with no frame in between.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
  }
  // The same object with playOnAwake off: activation alone must now start nothing.
  ps->main().playOnAwake = false;
  Start(ps);
  RunFor(0.5);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, StopPauseAndClearStates) {
  ParticleSystem* ps = Make();
  ps->main().startLifetime = 0.5f;
  ps->emission().rateOverTime = 20.0f;
  Start(ps);
  RunFor(0.3);
  EXPECT_TRUE(ps->isEmitting());
  // The exact number does not matter. It is kept to show that a pause of 1 second, twice a
  // particle's life, neither ages nor adds any.
  int alive = ps->particleCount();
  EXPECT_GT(alive, 0);

  ps->Pause();
  RunFor(1.0);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_EQ(ps->particleCount(), alive);  // frozen
  ps->Play();
  EXPECT_TRUE(ps->isEmitting());

  ps->Stop();  // the live particles run out
  // Emission ends at once, but the system counts as playing until its last particle dies, at most
  // 0.5 seconds later.
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  RunFor(0.6);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  RunFor(0.3);
  // Unlike the plain Stop above, this reaches the stopped state without a frame being stepped.
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());

  // Emit works on a stopped system; its particles live out their life.
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_FALSE(ps->isEmitting());
  RunFor(0.6);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, FinishedSystemRunsItsStopAction) {
  ParticleSystem* ps = Make();
  // Emission ends at 0.2 seconds and the particles die at 0.6. The checks at 0.4 and 0.7 fall on
  // either side, showing that the stop action waits for the particles.
  ps->main().duration = 0.2f;
  ps->main().loop = false;
  ps->main().startLifetime = 0.6f;
  ps->main().stopAction = ParticleSystemStopAction::Disable;
  ps->emission().SetBursts({{0.0f, 3}});
  Start(ps);
  RunFor(0.4);  // emission is over, the particles are not
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->gameObject()->activeSelf());
  RunFor(0.3);
  EXPECT_FALSE(ps->gameObject()->activeSelf());
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticlesAndSimulateMatchesStepping) {
  auto run = [&](int seed) {
    // The world's random source is seeded before the system exists, so whatever the system draws
    // from it repeats from run to run.
    RestartWorld();
    world->random().InitState(seed);
    ParticleSystem* ps = Make();
    ps->main().startSpeed = MinMaxCurve(1.0f, 5.0f);
    ps->shape().shapeType = ParticleSystemShapeType::Sphere;
    ps->emission().SetBursts({{0.0f, 20}});
    Start(ps);
    RunFor(0.5);
    // Copied out, because the next call restarts the world that holds this system.
    std::vector<Particle> out;
    ps->GetParticles(out);
    return out;
  };
  // Equal seeds must agree exactly, hence the tolerance of 0 below; seed 8 shows that the seed has
  // an effect.
  auto a = run(7), b = run(7), c = run(8);
  ASSERT_EQ(a.size(), 20u);
  for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(Near(a[i].position, b[i].position, 0)) << i;
  EXPECT_FALSE(Near(a[0].position, c[0].position, 1e-6f));

  // A fixed seed: Simulate restarts into the same particles each time.
  ParticleSystem* ps = Make();
  ps->useAutoRandomSeed = false;
  ps->randomSeed = 42;
  ps->main().startSpeed = MinMaxCurve(1.0f, 5.0f);
  ps->emission().rateOverTime = 30.0f;
  // Advances a whole second in one call, on an object that was never activated, and leaves the
  // system paused. At 30 a second that makes 30 particles; the second call gives 30 again, not 60,
  // because it starts over.
  ps->Simulate(1.0f);
  EXPECT_TRUE(ps->isPaused());
  std::vector<Particle> first, second;
  ps->GetParticles(first);
  ps->Simulate(1.0f);
  ps->GetParticles(second);
  ASSERT_EQ(first.size(), 30u);
  ASSERT_EQ(second.size(), first.size());
  EXPECT_TRUE(Near(first[3].position, second[3].position, 0));
}

TEST_F(ParticleSystemTest, ParticlesCanBeReadAndReplaced) {
  ParticleSystem* ps = Make();
  std::vector<Particle> mine(3);
  for (int i = 0; i < 3; ++i) {
    mine[static_cast<size_t>(i)].position = Vector3(static_cast<float>(i), 0, 0);
    mine[static_cast<size_t>(i)].velocity = Vector3(0, 1, 0);
    // Outlasts the second stepped below, so none dies before it is read back.
    mine[static_cast<size_t>(i)].remainingLifetime = 10;
    mine[static_cast<size_t>(i)].startColor = Color::red();
  }
  // The count of 2 leaves out the third entry. The system has not started yet, and starting it
  // must keep the particles it was given.
  ps->SetParticles(mine, 2);
  EXPECT_EQ(ps->particleCount(), 2);
  Start(ps);
  Step(60);
  std::vector<Particle> out;
  ASSERT_EQ(ps->GetParticles(out), 2);
  // 60 frames are one second, so the particle at (1, 0, 0) moving up at 1 ends at (1, 1, 0).
  EXPECT_TRUE(Near(out[1].position, {1, 1, 0}, 1e-4f));
  EXPECT_TRUE(Near(out[1].startColor, Color::red()));

  auto* r = ps->gameObject()->AddComponent<ParticleSystemRenderer>();
  ps->transform()->set_position({10, 0, 0});
  // The particles sit at x 0 and 1, centre 0.5. Moving the transform by 10 gives 10.5 without a
  // frame being stepped, so the positions are relative to the transform.
  EXPECT_TRUE(Near(r->bounds().center, {10.5f, 1, 0}, 1e-3f));
}

TEST_F(ParticleSystemTest, TextureSheetSpriteSlots) {
  ParticleSystem* ps = Make();
  auto& sheet = ps->textureSheetAnimation();
  auto* a = world->CreateObject<Sprite>();
  auto* b = world->CreateObject<Sprite>();
  sheet.mode = ParticleSystemAnimationMode::Sprites;
  sheet.AddSprite(a);
  // Slot 0 exists, so its sprite is replaced and the count stays 1.
  sheet.SetSprite(0, b);
  EXPECT_EQ(sheet.GetSprite(0), b);
  // Slot 3 does not exist: writing to it logs an error and adds nothing, while reading a missing
  // slot gives null.
  sheet.SetSprite(3, a);
  EXPECT_TRUE(log->Contains(LogType::Error, "SetSprite"));
  EXPECT_EQ(sheet.spriteCount(), 1);
  EXPECT_EQ(sheet.GetSprite(5), nullptr);
}

TEST_F(ParticleSystemTest, ClonedEffectKeepsItsSettingsAndChildrenFollowThePlay) {
  ParticleSystem* parent = Make("Boom");
  // Off for both systems, so that activating the copy starts neither and the later Play accounts
  // for all particles.
  parent->main().playOnAwake = false;
  parent->emission().SetBursts({{0.0f, 4}});
  GameObject* child = GameObject::New("Sparks");
  child->transform()->SetParent(parent->transform());
  auto* sparks = child->AddComponent<ParticleSystem>();
  sparks->main().playOnAwake = false;
  sparks->main().startLifetime = 100.0f;
  sparks->emission().rateOverTime = 0.0f;
  // 6 here against 4 in the parent, so the counts tell the two apart.
  sparks->emission().SetBursts({{0.0f, 6}});

  GameObject* copy = Instantiate(parent->gameObject());
  // Make leaves its object inactive, so the copy has to be activated.
  copy->SetActive(true);
  auto* copyParent = copy->GetComponent<ParticleSystem>();
  // The search should meet the copy's own system first, and only then is the child fetched by
  // index. Any other outcome leaves null, which the assertion below catches before the pointer is
  // used.
  auto* copySparks = copy->GetComponentInChildren<ParticleSystem>(true) == copyParent
                         ? copy->transform()->GetChild(0)->gameObject()->GetComponent<ParticleSystem>()
                         : nullptr;
  ASSERT_NE(copySparks, nullptr);
  EXPECT_EQ(copyParent->emission().burstCount(), 1);
  EXPECT_FALSE(copyParent->isPlaying());
  copyParent->Play();  // children too
  Step();
  EXPECT_EQ(copyParent->particleCount(), 4);
  EXPECT_EQ(copySparks->particleCount(), 6);
  // The first argument carries the stop to the children, so the sparks are cleared too.
  copyParent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(copySparks->particleCount(), 0);
}

}  // namespace
}  // namespace engine
