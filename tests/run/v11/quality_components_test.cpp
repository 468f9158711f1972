/*
 * Runs the two components that adapt an object to the quality tier, one limiting a particle system
 * and one switching its object off. Each case sets the global tier, builds a fresh object, fills
 * in the component's fields and steps the world once before looking at the result.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"
#include "run/flow/h_game_manager.h"
#include "run/v11/quality_particle_v11.h"
#include "run/v11/quality_switch_v11.h"
#include "support/engine_fixture.h"

namespace run_v11_test {
namespace {

class QualityComponentsTest : public testing_support::EngineTest {};

TEST_F(QualityComponentsTest, ParticleCountAndEmissionFollowTheTier) {
  struct Case {
    int tier;
    int count;       // expected greatest particle count (the system's own 777 when unchanged)
    float emission;  // expected rate over time with activeOverTime
  };
  // Tiers 0 and 5 have no settings of their own: the particle limit stays 777, yet with
  // activeOverTime the rate drops to 0 instead of staying 9.
  for (const Case c : {Case{1, 400, 41}, Case{2, 30, 42}, Case{3, 20, 43}, Case{4, 5, 44},
                       Case{0, 777, 0}, Case{5, 777, 0}}) {
    for (const bool overTime : {false, true}) {
      SCOPED_TRACE(testing::Message() << "tier " << c.tier << (overTime ? " over time" : ""));
      HGameManager::set_QualityLevel(c.tier);
      engine::GameObject* go = engine::GameObject::New("Sparks");
      auto* particles = go->AddComponent<engine::ParticleSystem>();
      particles->main().maxParticles = 777;
      particles->emission().rateOverTime = 9.0f;
      // The fields are filled in after the component is added, so it must not apply them before
      // the step; otherwise it would see only defaults.
      auto* quality = go->AddComponent<QualityParticle_V11>();
      quality->lv1Count = 400;
      quality->lv2Count = 30;
      quality->lv4Count = 5;  // lv3Count keeps its default of 20
      quality->lv1EmissionOverTime = 41;
      quality->lv2EmissionOverTime = 42;
      quality->lv3EmissionOverTime = 43;
      quality->lv4EmissionOverTime = 44;
      quality->activeOverTime = overTime;
      Step();
      EXPECT_EQ(particles->main().maxParticles, c.count);
      EXPECT_FLOAT_EQ(particles->emission().rateOverTime.constant, overTime ? c.emission : 9.0f);
      engine::Object::DestroyImmediate(go);
    }
  }
}

TEST_F(QualityComponentsTest, SwitchKeepsItsObjectUpToItsTier) {
  struct Case {
    int activeLevel;
    int tier;
    bool kept;
  };
  // The object stays while the tier number is no greater than the active level: level 3 keeps it
  // at tiers 2 and 3 and loses it at 4.
  for (const Case c : {Case{1, 1, true}, Case{1, 2, false}, Case{1, 4, false}, Case{3, 3, true},
                       Case{3, 2, true}, Case{3, 4, false}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.activeLevel << ", tier " << c.tier);
    HGameManager::set_QualityLevel(c.tier);
    engine::GameObject* go = engine::GameObject::New("Detail");
    go->AddComponent<QualitySwitch_V11>()->ActiveQualityLevel = c.activeLevel;
    Step();
    // The object is only deactivated, not destroyed, so it can still be queried here and must be
    // removed by hand.
    EXPECT_EQ(go->activeSelf(), c.kept);
    engine::Object::DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace run_v11_test
