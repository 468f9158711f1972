/*
 * Exercises the calls that act on a world's tweens as a set: finding, pausing, completing and
 * killing by target or id, pooling, defaults and teardown. The tests start tweens, mostly step the
 * world with Frames, then read the tweened floats, the handles and the noted callback events. One
 * frame is a quarter of a second here, so a linear one-second tween from 0 to 1 stands at 0.25
 * after one frame. Tweens are stepped in the order they were made, which the callback test relies
 * on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "support/probe.h"
#include "tween_test_fixture.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

class TweensWorldTest : public tweentest::TweenTest {
 protected:
  // A float tween on `slot` that targets `target`.
  TweenPtr On(Object* target, float& slot, float to = 1.0f) {
    // The slot is captured by reference, so the float must outlive every frame that steps the
    // tween.
    return Tweens::To<float>([&slot] { return slot; }, [&slot](float v) { slot = v; }, to, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetTarget(target);
  }
};

TEST_F(TweensWorldTest, KillPauseAndCompleteByTargetAndId) {
  GameObject* a = GameObject::New("a");
  GameObject* b = GameObject::New("b");
  float a1 = 0, a2 = 0, b1 = 0, free = 0;
  auto ta1 = On(a, a1)->SetId("fade");
  auto ta2 = On(a, a2);
  auto tb1 = On(b, b1)->SetId(42);
  auto tf = On(nullptr, free)->SetId("fade");
  EXPECT_TRUE(Tweens::IsTweening(a));
  EXPECT_EQ(Tweens::TweensByTarget(a).size(), 2u);
  EXPECT_EQ(Tweens::TotalPlayingTweens(), 4);

  EXPECT_EQ(Tweens::Pause(a), 2);
  EXPECT_TRUE(Tweens::IsTweening(a));
  // With true, paused tweens no longer count, while the plain call above still finds them.
  EXPECT_FALSE(Tweens::IsTweening(a, true));
  Frames(1);
  EXPECT_EQ(a1, 0.0f);
  EXPECT_EQ(b1, 0.25f);
  EXPECT_EQ(Tweens::Play(a), 2);
  EXPECT_EQ(Tweens::TotalPlayingTweens(), 4);

  EXPECT_EQ(Tweens::Complete(b), 1);
  EXPECT_EQ(b1, 1.0f);
  EXPECT_FALSE(tb1->IsActive());

  // An id reaches across targets: this ends ta1, which targets a, and tf, which has no target.
  EXPECT_EQ(Tweens::Kill("fade"), 2);
  EXPECT_FALSE(ta1->IsActive());
  EXPECT_FALSE(tf->IsActive());
  EXPECT_TRUE(ta2->IsActive());
  EXPECT_EQ(Tweens::Kill(42), 0);  // already complete
  // Only ta2 is left on a; the true makes it jump to its end value before it dies, so a2 goes from
  // 0 to 1 without a frame.
  EXPECT_EQ(Tweens::Kill(a, true), 1);
  EXPECT_EQ(a2, 1.0f);
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweensWorldTest, DestroyedTargetEndsTheTweenUntouched) {
  GameObject* now = GameObject::New("now");
  GameObject* later = GameObject::New("later");
  float x = 0;
  int calls = 0;
  auto noteCall = [&] { ++calls; };
  auto tNow = On(now, x)->OnUpdate(noteCall)->OnKill(noteCall)->OnComplete(noteCall);
  auto tLater = Tweens::Move(later->transform(), Vector3(4, 0, 0), 1.0f)->OnKill(noteCall);
  Frames(1);
  // The first frame's OnUpdate was counted, so the count restarts here and has to stay 0 through
  // both deaths.
  calls = 0;

  Object::DestroyImmediate(now);
  Object::Destroy(later);  // at the end of this frame: this frame still moves it
  Frames(1);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_FALSE(tNow->IsActive());
  EXPECT_TRUE(tLater->IsActive());
  // The object died at the end of the previous frame, so its tween ends on this tick.
  Frames(1);
  EXPECT_FALSE(tLater->IsActive());
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(log->Contains(LogType::Error, ""));
}

TEST_F(TweensWorldTest, CallbacksChangeTweensDuringTheTick) {
  float a = 0, b = 0, c = 0;
  TweenPtr tb;
  TweenPtr tc;
  // a runs first: it kills b before b's turn, and makes c, which starts next frame.
  auto ta = On(nullptr, a)->OnUpdate([&] {
    // The callback runs on each of a's steps, so both lines are guarded to act once.
    if (tb->IsActive()) tb->Kill();
    if (!tc) tc = On(nullptr, c);
  });
  tb = On(nullptr, b)->OnKill(Note("b killed"));
  Frames(1);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(c, 0.0f);
  EXPECT_EQ(events, Events{"b killed"});
  Frames(1);
  EXPECT_EQ(c, 0.25f);

  // Killing everything, itself included, from a callback.
  On(nullptr, b)->OnUpdate([] { Tweens::KillAll(); })->OnKill(Note("killer killed"));
  Frames(1);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
  EXPECT_EQ(events.back(), "killer killed");
  float at = a;
  Frames(2);
  EXPECT_EQ(a, at);
}

TEST_F(TweensWorldTest, AdvancesAfterUpdateBeforeLateUpdate) {
  GameObject* go = GameObject::New("probe");
  auto* probe = go->AddComponent<testing_support::Probe>();
  float inUpdate = -1, inLate = -1;
  probe->onUpdate = [&] { inUpdate = value; };
  probe->onLateUpdate = [&] { inLate = value; };
  Float(1.0f, 1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(inUpdate, 0.0f);
  EXPECT_FLOAT_EQ(inLate, 0.25f);

  // A tween made in Update moves in that same frame, by that frame's delta.
  probe->onUpdate = [&] {
    // A count of 1 means just the Float tween exists, so a single tween is added however many
    // frames run.
    if (Tweens::TotalActiveTweens() == 1) Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { inUpdate = v; })->SetEase(Ease::Linear);
  };
  Frames(1);
  EXPECT_FLOAT_EQ(inUpdate, 0.25f);
}

TEST_F(TweensWorldTest, RecyclableTweensAreReusedFresh) {
  TweenPtr first = Float(1.0f, 0.25f)->SetRecyclable(true)->SetId("old")->OnUpdate(Note("old"));
  Tween* raw = first.get();
  // A handle still held would keep the tween out of the pool; raw stays for comparing addresses.
  first.reset();
  Frames(1);  // completes; nobody holds it any more
  EXPECT_EQ(Tweens::System().PooledCount(), 1u);
  events.clear();

  TweenPtr second = Float(5.0f, 1.0f);
  EXPECT_EQ(second.get(), raw);
  EXPECT_TRUE(second->IsActive());
  EXPECT_TRUE(second->stringId().empty());
  EXPECT_FALSE(second->recyclable());
  Frames(2);
  // Starts from the 1 the first tween left: 1 + (5 - 1) * 0.5 = 3 after half a second.
  EXPECT_FLOAT_EQ(value, 3.0f);
  EXPECT_TRUE(events.empty());

  // One still held is never reused.
  TweenPtr held = Float(1.0f, 0.25f)->SetRecyclable(true);
  Frames(1);
  EXPECT_NE(Float(1.0f, 1.0f).get(), held.get());
}

TEST_F(TweensWorldTest, DefaultsAndClear) {
  Tweens::set_defaultAutoKill(false);
  Tweens::set_defaultLoopType(LoopType::Yoyo);
  auto t = Float(1.0f, 0.5f)->SetLoops(2);
  EXPECT_EQ(t->loopType(), LoopType::Yoyo);
  // Two half-second loops fill four frames, and the yoyo's second loop runs back to 0.
  Frames(4);
  EXPECT_TRUE(t->IsActive());
  EXPECT_TRUE(t->IsComplete());
  EXPECT_FLOAT_EQ(value, 0.0f);

  auto u = Float(1.0f, 1.0f)->OnKill(Note("kill"));
  Tweens::Clear();
  EXPECT_FALSE(u->IsActive());
  // Clear drops tweens without their OnKill, unlike KillAll, and puts the defaults back.
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Tweens::defaultAutoKill());
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweensWorldTest, EachWorldHasItsOwnTweens) {
  auto t = Float(1.0f, 1.0f)->OnKill(Note("kill"));
  Tweens::set_defaultEase(Ease::InBack);
  RestartWorld();
  EXPECT_FALSE(t->IsActive());
  EXPECT_TRUE(events.empty());  // dropped with its world, silently
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
  EXPECT_EQ(Tweens::defaultEase(), Ease::OutQuad);
}

}  // namespace
}  // namespace engine
