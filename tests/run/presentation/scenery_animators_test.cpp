/*
 * Tests the small components that move scenery: texture offsets, material values and switches,
 * rotations, dropping onto the road and a row of particles. Most tests build a sleeping object,
 * set the component's fields, wake it and step frames of 0.125 s, so expected values can be worked
 * out from the frame count. Results are read from the material, the transform or the component's
 * own counters. The texture switch is the exception, as it follows the real-time clock and its
 * expected value is computed from that clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/color32.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "presentation_fixture.h"
#include "run/presentation/auto_rotate.h"
#include "run/presentation/global_rotation.h"
#include "run/presentation/mat_anim.h"
#include "run/presentation/mat_switch_anim.h"
#include "run/presentation/offset_animation.h"
#include "run/presentation/particle_ocean.h"
#include "run/presentation/ray_to_road.h"
#include "run/presentation/rotation.h"
#include "run/presentation/rotation_contorl.h"
#include "run/presentation/texture_offset_switch.h"
#include "run/presentation/uv_anim.h"

namespace presentation_test {
namespace {

using engine::Vector2;

class SceneryAnimatorsTest : public PresentationTest {
 protected:
  // Hands back the component on an object that is still asleep, so the caller sets the fields and
  // then calls Wake(). `renderer` is overwritten on each call, and Mat() therefore refers to the
  // object made last.
  template <class T>
  T* Make(engine::GameObject*& go, const std::string& name = "Scenery") {
    go = Asleep(name);
    renderer = RendererWith(go, MaterialWith({}, "Mat"));
    return go->AddComponent<T>();
  }
  engine::Material* Mat() { return renderer->material(); }
  engine::MeshRenderer* renderer = nullptr;
};

TEST_F(SceneryAnimatorsTest, OffsetAnimationWaitsThenScrollsToOneAndLoops) {
  engine::GameObject* go;
  auto* a = Make<OffsetAnimation>(go);
  a->offsetXSpeed = 1;
  a->offsetYSpeed = 0;
  a->startDelayTime = 0.5f;
  a->delayTime = 0.25f;
  a->loop = true;
  Wake(go);
  Frames(3);  // start delay
  EXPECT_EQ(Mat()->GetTextureOffset("_MainTex"), Vector2(0, 0));
  // That makes 5 frames, or 0.625 s. The two delays add up to 0.75 s, so the sixth frame is the
  // first to scroll, by 1 × 0.125.
  Frames(2);  // the pass delay has not been exceeded yet
  EXPECT_EQ(Mat()->GetTextureOffset("_MainTex"), Vector2(0, 0));
  Frames(1);
  EXPECT_EQ(Mat()->GetTextureOffset("_MainTex"), Vector2(0.125f, 0));
  Frames(7);  // capped at 1, then the loop starts over
  EXPECT_EQ(Mat()->GetTextureOffset("_MainTex"), Vector2(1, 0));
  // The counters are reset in the frame that reaches 1, while the material keeps showing 1 until
  // the next pass writes to it.
  EXPECT_EQ(a->offsetX, 0);
  EXPECT_EQ(a->curDelayTime, 0);
  Frames(2);  // the next pass waits the pass delay only
  EXPECT_EQ(a->offsetX, 0);
  // Two frames make exactly 0.25 s, which does not yet exceed the delay; the third does.
  Frames(1);
  EXPECT_EQ(a->offsetX, 0.125f);
  // Enabling again starts from zero.
  a->set_enabled(false);
  a->set_enabled(true);
  EXPECT_EQ(Mat()->GetTextureOffset("_MainTex"), Vector2(0, 0));
  EXPECT_EQ(a->curStartDelayTime, 0);
}

TEST_F(SceneryAnimatorsTest, MaterialTimersFeedFloatsAndOffsets) {
  engine::GameObject* go;
  auto* m = Make<MatAnim>(go);
  m->paramName = "_Progress";
  m->TimeAnimation = true;
  m->speed = 2;
  auto* uv = go->AddComponent<UVAnim>();
  uv->paramName = "_FlowTex";
  uv->y = true;
  uv->speed = 0.5f;
  Mat()->SetTextureOffset("_FlowTex", Vector2(0.3f, 0));
  Wake(go);
  Frames(4);
  // Four frames are 0.5 s: speed 2 gives 1.0 here, and speed 0.5 gives the 0.25 below.
  EXPECT_FLOAT_EQ(Mat()->GetFloat("_Progress"), 1.0f);
  EXPECT_EQ(Mat()->GetTextureOffset("_FlowTex"), Vector2(0.3f, 0.25f));  // x kept
  // With the flag off the value holds where it was and does not fall back to zero.
  m->TimeAnimation = false;
  Frames(4);
  EXPECT_FLOAT_EQ(Mat()->GetFloat("_Progress"), 1.0f);
}

TEST_F(SceneryAnimatorsTest, MatSwitchAnimCyclesItsMaterials) {
  struct Case {
    int materials;
    std::vector<int> shownAfterEachSwitch;
  } cases[] = {{3, {1, 2, 0, 1}}, {1, {0, 0, 0}}};
  for (const Case& c : cases) {
    engine::GameObject* go;
    auto* s = Make<MatSwitchAnim>(go);
    std::vector<engine::Material*> mats;
    for (int i = 0; i < c.materials; ++i) {
      mats.push_back(MaterialWith({}, "M" + std::to_string(i)));
      s->materials.emplace_back(mats.back());
    }
    // Equal bounds leave a single possible interval, which makes the moments of switching
    // predictable.
    s->timeMin = s->timeMax = 0.25f;
    Wake(go);
    EXPECT_EQ(s->time, 0.25f);
    for (size_t k = 0; k < c.shownAfterEachSwitch.size(); ++k) {
      // Clearing the material first proves that each switch really assigns one; otherwise the case
      // with a single material would pass without anything happening.
      renderer->set_material(nullptr);
      Frames(k == 0 ? 1 : 2);  // the first switch is in the first frame, then every 0.25 s
      EXPECT_EQ(renderer->sharedMaterial(), mats[static_cast<size_t>(c.shownAfterEachSwitch[k])])
          << c.materials << " materials, switch " << k;
    }
    engine::Object::DestroyImmediate(go);
  }
}

TEST_F(SceneryAnimatorsTest, TextureOffsetSwitchFlipsRowsOnRealTime) {
  engine::GameObject* go;
  auto* t = Make<TextureOffsetSwitch>(go);
  t->targetRenderer = renderer;
  t->interval = 0.25;
  t->offsetInterval = 4;
  Wake(go);
  Frames(1);
  EXPECT_EQ(Mat()->GetTextureOffset("_MainTex"), Vector2(0, 0));  // not started
  t->OnStart();
  for (int k = 0; k < 8; ++k) {
    Frames(2);
    // The row comes from the clock and not from the time since OnStart(), so it cannot be derived
    // from k. At 1.3 s, for example, floor(5.2) is 5, 5 % 4 is 1, and the offset is 0.25.
    const auto cell =
        static_cast<int>(std::floor(engine::Time::realtimeSinceStartupAsDouble() / 0.25)) % 4;
    EXPECT_FLOAT_EQ(Mat()->GetTextureOffset("_MainTex").y, cell / 4.0f);
  }
  t->OnEnd();
  const Vector2 stopped = Mat()->GetTextureOffset("_MainTex");
  Frames(3);
  EXPECT_EQ(Mat()->GetTextureOffset("_MainTex"), stopped);
  // Zero rows cannot be divided by. The error is logged once over the three frames, not once per
  // frame.
  t->offsetInterval = 0;
  t->OnStart();
  Frames(3);
  EXPECT_EQ(log->Count(engine::LogType::Error), 1);
}

TEST_F(SceneryAnimatorsTest, RotatorsTurnByFrameTime) {
  engine::GameObject* spin = Asleep("Spin");
  auto* r = spin->AddComponent<Rotation>();
  r->axis = {0, 1, 0};
  r->speed = 40;
  Wake(spin);
  engine::GameObject* wheel = Asleep("Wheel");
  // The starting x and y must survive while only z turns.
  wheel->transform()->set_eulerAngles({10, 20, 0});
  auto* a = wheel->AddComponent<AutoRotate>();
  a->speed = 100;
  Wake(wheel);
  Frames(8);  // 1 s
  EXPECT_NEAR(spin->transform()->localEulerAngles().y, 40, 1e-3);
  EXPECT_NEAR(wheel->transform()->eulerAngles().x, 10, 1e-3);
  EXPECT_NEAR(wheel->transform()->eulerAngles().y, 20, 1e-3);
  EXPECT_NEAR(wheel->transform()->eulerAngles().z, 100, 1e-3);
  // 32 frames in all are 4 s, and 4 × 100 = 400.
  Frames(24);  // alpha 400: z wraps to 40
  EXPECT_NEAR(wheel->transform()->eulerAngles().z, 40, 1e-3);
  a->set_enabled(false);
  EXPECT_EQ(a->alpha, 0);
}

TEST_F(SceneryAnimatorsTest, GlobalRotationSwaysWithTheControlAndEasesBack) {
  engine::GameObject* ctl = Asleep("Control");
  auto* c = ctl->AddComponent<RotationContorl>();
  c->rotationNum = 10;
  c->duration = 0.5f;
  Wake(ctl);
  EXPECT_EQ(RotationContorl::Instance(), c);
  engine::GameObject* prop = engine::GameObject::New("Prop");
  prop->AddComponent<GlobalRotation>();
  c->StartRotation();
  Frames(1);
  EXPECT_FLOAT_EQ(c->roataion, 2.5f);  // a quarter of the way: 0.125 / 0.5
  Frames(5);                           // past the duration: the target changes side
  EXPECT_EQ(c->targetRotation, -10);
  float seen = 0;
  for (int k = 0; k < 40; ++k) {
    Frames(1);
    seen = std::max(seen, std::abs(c->roataion));
    EXPECT_LE(std::abs(c->roataion), 10.0f);
    // The sway goes negative while Euler angles are read back from 0 to 360, so -2.5 is expected
    // as 357.5.
    EXPECT_NEAR(prop->transform()->localEulerAngles().y, std::fmod(c->roataion + 360.0f, 360.0f),
                1e-2);
  }
  // The limit of 10 alone would also hold for a control that stands still, so the sway must have
  // gone past 5 at least once.
  EXPECT_GT(seen, 5.0f);
  c->EndRotation();
  prop->transform()->set_localEulerAngles({0, 40, 0});
  // The gap to the rest angle is 40, and 40 - 40 × 0.125 = 35.
  Frames(1);  // an eighth of the gap per 0.125 s frame
  EXPECT_NEAR(prop->transform()->localEulerAngles().y, 35, 1e-3);
}

TEST_F(SceneryAnimatorsTest, RayToRoadDropsOntoTheRoadOneFrameLater) {
  engine::GameObject* road = engine::GameObject::New("Road");
  road->AddComponent<engine::BoxCollider>()->set_size({10, 1, 10});  // top at y 0.5
  struct Case {
    float startY;
    float expectedY;
  } cases[] = {{2.0f, 0.5f}, {6.0f, 6.0f}};  // the second is out of the 5-unit reach
  for (const Case& c : cases) {
    engine::GameObject* tree = Asleep("Tree");
    // x and z of 1 lie well inside the 10 by 10 road. From y 2 the top is 1.5 below, from y 6 it
    // is 5.5 below and beyond reach, so that tree stays put.
    tree->transform()->set_position({1, c.startY, 1});
    tree->AddComponent<RayToRoad>();
    Wake(tree);
    // Waking alone moves nothing; the drop comes with the frames that follow.
    EXPECT_EQ(tree->transform()->position().y, c.startY);
    Frames(2);
    EXPECT_NEAR(tree->transform()->position().y, c.expectedY, 1e-4) << "from " << c.startY;
  }
  // Gone before the frame: nothing happens.
  engine::GameObject* gone = engine::GameObject::New("Gone");
  gone->AddComponent<RayToRoad>();
  // The object is destroyed before any frame has run, so the pending drop finds it gone and must
  // end without an error.
  engine::Object::DestroyImmediate(gone);
  Frames(2);
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(SceneryAnimatorsTest, ParticleOceanLaysOutItsRowAndSettlesWithoutSound) {
  engine::GameObject* go = Asleep("Ocean");
  auto* system = go->AddComponent<engine::ParticleSystem>();
  system->main().startSpeed = 0.0f;  // the row stays where it is laid
  auto* ocean = go->AddComponent<Particle_ocean>();
  ocean->particleSystem = system;
  ocean->resolution = 64;
  // Black to white makes the colour a direct reading of the height: at height 2 it is the gradient
  // at 0.05, close to black.
  ocean->colorGradient.SetKeys({{engine::Color::black(), 0}, {engine::Color::white(), 1}},
                               {{1, 0}, {1, 1}});
  Wake(go);
  Frames(1);
  ASSERT_EQ(ocean->particlesArray.size(), 64u);
  RunFor(3, kDt);
  std::vector<engine::Particle> particles;
  ASSERT_EQ(system->GetParticles(particles), 64);
  // Without sound every height goes to the lower clamp and is pulled toward the rest height.
  for (size_t i = 0; i < particles.size(); ++i) {
    // Particles are laid 0.5 apart along x, so number 10 sits at 5. With no start speed they are
    // still there after 3 s.
    EXPECT_FLOAT_EQ(particles[i].position.x, 0.5f * static_cast<float>(i));
    EXPECT_GT(particles[i].position.y, 1.9f);
    EXPECT_LT(particles[i].position.y, 4.0f);
  }
  // This is the height aimed for, not the one reached: the pull toward rest keeps the particles
  // below 4, as checked above.
  EXPECT_FLOAT_EQ(ocean->heightToGoto[10], 4.0f);
  // The colour is the gradient at height × 0.025, as 8-bit channels.
  const engine::Color32 want(ocean->colorGradient.Evaluate(particles[0].position.y * 0.025f));
  EXPECT_EQ(engine::Color32(particles[0].startColor), want);
}

}  // namespace
}  // namespace presentation_test
