/*
 * Tests the Animation component, which plays named clips directly, and the loader for clip files.
 * The fixture attaches a one-second looping clip and a half-second clip that plays once, next to a
 * component that records event calls. Tests start clips by name, advance the clock and compare
 * times, weights and recorded events with the clip lengths.
 */
#include "engine/anim/animation.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/animation_clip.h"
#include "engine/assets/resource_loader.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace engine {

// Counts the clip events it receives.
class ClipEventCounter : public Behaviour {
  ENGINE_OBJECT(ClipEventCounter, Behaviour)
  void Hit(float strength) { hits.push_back(strength); }
  // Clip events look up their receiver by this name.
  static void RegisterMethods(MethodTable& t) { t.Add("Hit", &ClipEventCounter::Hit); }
  std::vector<float> hits;
};
ENGINE_REGISTER(ClipEventCounter);

namespace {

class LegacyAnimationTest : public testing_support::EngineTest {
 protected:
  // Builds a clip in the test world, so a test needs only its length and wrap mode to work out
  // expected times.
  AnimationClip* Clip(const char* name, float length, WrapMode wrap) {
    auto* c = world->CreateObject<AnimationClip>();
    c->set_name(name);
    c->length = length;
    c->wrapMode = wrap;
    return c;
  }
  void SetUp() override {
    EngineTest::SetUp();
    go = GameObject::New("Coin");
    counter = go->AddComponent<ClipEventCounter>();
    anim = go->AddComponent<Animation>();
    spin = Clip("Spin", 1.0f, WrapMode::Loop);
    pop = Clip("Pop", 0.5f, WrapMode::Once);
    anim->AddClip(spin, "Spin");
    anim->AddClip(pop, "Pop");
  }
  GameObject* go = nullptr;
  ClipEventCounter* counter = nullptr;
  Animation* anim = nullptr;
  AnimationClip* spin = nullptr;
  AnimationClip* pop = nullptr;
};

TEST_F(LegacyAnimationTest, OnceClipsStopAtTheirEndAndLoopsKeepGoing) {
  EXPECT_FALSE(anim->isPlaying());
  ASSERT_TRUE(anim->Play("Pop"));
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_TRUE(anim->IsPlaying("Pop"));
  RunFor(0.25);
  EXPECT_NEAR((*anim)["Pop"]->normalizedTime(), 0.5f, 1e-3f);
  // Reaches 0.55 s in total, past the 0.5 s length, so the clip has stopped.
  RunFor(0.3);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ((*anim)["Pop"]->time(), 0.0f);  // rewound

  anim->Play("Spin");
  RunFor(2.5);
  AnimationState* s = (*anim)["Spin"];
  EXPECT_TRUE(anim->IsPlaying("Spin"));
  // The time of a looping state is not wrapped: it reads 2.5 s for a clip one second long.
  EXPECT_NEAR(s->time(), 2.5f, 1e-3f);
  EXPECT_NEAR(s->normalizedTime(), 2.5f, 1e-3f);
  EXPECT_FLOAT_EQ(s->length(), 1.0f);
  EXPECT_EQ(s->wrapMode, WrapMode::Loop);
  // Playing a playing state does not rewind it; Stop does.
  anim->Play("Spin");
  EXPECT_NEAR(s->time(), 2.5f, 1e-3f);
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  // An unknown name is answered with false from Play and null from the lookup.
  EXPECT_FALSE(anim->Play("Missing"));
  EXPECT_EQ((*anim)["Missing"], nullptr);
}

TEST_F(LegacyAnimationTest, CrossFadeMovesTheWeightAndStopsTheOldState) {
  anim->Play("Spin");
  anim->CrossFade("Pop", 0.2f);
  AnimationState* from = (*anim)["Spin"];
  AnimationState* to = (*anim)["Pop"];
  EXPECT_TRUE(anim->IsPlaying("Spin"));
  EXPECT_TRUE(anim->IsPlaying("Pop"));
  Step(6);  // 0.1 s: half way
  EXPECT_NEAR(from->weight, 0.5f, 1e-3f);
  EXPECT_NEAR(to->weight, 0.5f, 1e-3f);
  // Thirteen steps make about 0.217 s, just over the 0.2 s fade, so the old clip has stopped and
  // the new one has full weight.
  Step(7);
  EXPECT_FALSE(anim->IsPlaying("Spin"));
  EXPECT_TRUE(anim->IsPlaying("Pop"));
  EXPECT_FLOAT_EQ(to->weight, 1.0f);
  // Carries Pop past its 0.5 s length; as the fade already stopped Spin, nothing is left playing.
  RunFor(0.5);
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(LegacyAnimationTest, ClipEventsFireOncePerLoop) {
  AnimationEvent e;
  e.time = 0.5f;
  e.functionName = "Hit";
  e.floatParameter = 0.75f;
  spin->AddEvent(e);
  anim->Play("Spin");
  RunFor(3.2);
  // The mark is passed at 0.5, 1.5 and 2.5 s; the fourth, at 3.5 s, lies after the 3.2 s run.
  EXPECT_EQ(counter->hits, (std::vector<float>{0.75f, 0.75f, 0.75f}));
}

TEST_F(LegacyAnimationTest, DefaultClipPlaysWhenEnabled) {
  anim->set_clip(spin);
  go->SetActive(false);
  EXPECT_FALSE(anim->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying("Spin"));
  // From here on, enabling the object must no longer start the default clip.
  anim->playAutomatically = false;
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(LegacyAnimationTest, ClipFileIsRead) {
  std::string path = (dataDir / "pop.anim").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // loader reads it.
  std::ofstream(path) << R"({"length": 0.4, "wrapMode": "pingpong", "frameRate": 30,
      "events": [{"time": 0.3, "functionName": "B"}, {"time": 0.1, "functionName": "A"}]})";
  std::unique_ptr<Object> obj;
  for (auto& l : ResourceLoaders::All())
    if (l.kind == &AnimationClip::StaticType()) obj = l.load(path, "Fx/Pop");
  auto* clip = dynamic_cast<AnimationClip*>(obj.get());
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length, 0.4f);
  EXPECT_EQ(clip->wrapMode, WrapMode::PingPong);
  ASSERT_EQ(clip->events().size(), 2u);
  // The file lists B at 0.3 before A at 0.1, so finding A first shows that loading sorts events by
  // time.
  EXPECT_EQ(clip->events()[0].functionName, "A");
}

}  // namespace
}  // namespace engine
