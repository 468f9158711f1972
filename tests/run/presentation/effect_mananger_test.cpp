/*
 * Tests the effect manager against five tiny prefabs written into a content pack of the test's
 * own. The manager is set up while its object is inactive, then woken, and frames are stepped so
 * that its preload can fill the pools. The shared object pool is where results show: the tests
 * compare idle counts per path before and after effects are played, and check where a played
 * effect stands and when it goes back. The last test reaches the manager through an animator event
 * instead of a direct call.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "framework/resources/h_object_pool.h"
#include "presentation_fixture.h"
#include "run/presentation/animator_event.h"
#include "run/presentation/effect_mananger.h"

namespace presentation_test {
namespace {

class EffectManangerTest : public PresentationTest {
 protected:
  // UsePack() sets the pack folder that Write() writes into, so it has to come before the prefabs
  // are written.
  void SetUp() override {
    PresentationTest::SetUp();
    UsePack();
    for (int i = 0; i < 5; ++i) Write(Path(i) + ".prefab", R"({"name": "Fx"})");
  }
  // The path has no extension, because settings and pools are keyed this way; SetUp() adds
  // ".prefab" only for the file on disk.
  static std::string Path(int i) { return "Fx/Effect" + std::to_string(i); }

  // The settings are filled in while the object is asleep, so the list is complete when waking
  // starts the preload. Entries of `extra` follow the numbered effects, so their types start at
  // `effects`.
  EffectMananger* MakeManager(int effects = 5, std::vector<std::string> extra = {}) {
    engine::GameObject* go = Asleep("EffectMananger");
    auto* m = go->AddComponent<EffectMananger>();
    for (int i = 0; i < effects; ++i)
      m->effectSettings.push_back({Path(i), "effect " + std::to_string(i)});
    for (auto& path : extra) m->effectSettings.push_back({path, "extra"});
    Wake(go);
    return m;
  }
  // Idle copies in the path's pool; -1 when it has no pool yet.
  static int Idle(const std::string& path) {
    auto& pools = HObjectPool::Instance()->pools;
    auto it = pools.find(path);
    // Zero and -1 differ: 0 means the pool exists but its copies are all out.
    return it == pools.end() || !it->second ? -1 : it->second->idleCount();
  }
};

TEST_F(EffectManangerTest, PreloadsTwoCopiesEachSpreadOverFrames) {
  MakeManager();
  // Wake frame: nothing; then effect 0; then 1 and 2; then 3 and 4.
  const std::vector<std::vector<int>> readyAfter = {{}, {0}, {0, 1, 2}, {0, 1, 2, 3, 4}};
  for (size_t frame = 0; frame < readyAfter.size(); ++frame) {
    if (frame > 0) Frames(1);
    for (int i = 0; i < 5; ++i) {
      const bool ready = std::find(readyAfter[frame].begin(), readyAfter[frame].end(), i) !=
                         readyAfter[frame].end();
      EXPECT_EQ(Idle(Path(i)), ready ? 2 : -1) << "effect " << i << " after " << frame << " frames";
    }
  }
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(EffectManangerTest, FailedPreloadIsLoggedAndTheRestGoOn) {
  MakeManager(1, {"Fx/Missing", ""});
  Frames(4);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "缓存特效出错:Fx/Missing"));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "缓存特效出错:"));
  EXPECT_EQ(Idle(Path(0)), 2);
}

TEST_F(EffectManangerTest, PlayedEffectIsPlacedAndReturnsAfterItsScaledLifeTime) {
  EffectMananger* m = MakeManager();
  Frames(4);
  engine::GameObject* fx = m->PlayEffect(1, {1, 2, 3}, {0, 90, 0}, 3);
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(fx->activeInHierarchy());
  EXPECT_EQ(fx->transform()->position(), engine::Vector3(1, 2, 3));
  EXPECT_NEAR(fx->transform()->localEulerAngles().y, 90, 1e-3);
  // One of the two preloaded copies is out.
  EXPECT_EQ(Idle(Path(1)), 1);
  engine::Time::set_timeScale(0.5f);  // 3 s of scaled time is 6 s of frames
  // 5.75 s of frames is 2.875 s of scaled time, still short of 3; the next 0.5 s brings it to
  // 3.125 and the effect goes back.
  RunFor(5.75, kDt);
  EXPECT_TRUE(fx->activeSelf());
  RunFor(0.5, kDt);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(Idle(Path(1)), 2);
  engine::Time::set_timeScale(1);
}

TEST_F(EffectManangerTest, EffectWithoutPositiveLifeStaysOut) {
  EffectMananger* m = MakeManager();
  Frames(4);
  for (float life : {0.0f, -1.0f}) {
    engine::GameObject* fx = m->PlayEffect(2, {}, {}, life);
    ASSERT_NE(fx, nullptr);
    RunFor(10, kDt);
    EXPECT_TRUE(fx->activeSelf()) << "life " << life;
  }
  // The first effect never came back, so the second play took the other preloaded copy: 2 - 2 = 0.
  EXPECT_EQ(Idle(Path(2)), 0);
}

TEST_F(EffectManangerTest, TypesOutsideTheListOrWithoutATemplatePlayNothing) {
  EffectMananger* m = MakeManager(2, {"Fx/Missing"});
  Frames(4);
  // Type 2 is in the list but its prefab does not exist; 3 is the first index past the end.
  for (int type : {2, 3, 99, -1})
    EXPECT_EQ(m->PlayEffect(type, {}, {}, 3), nullptr) << "type " << type;
  EXPECT_EQ(m->GetSetting(5), nullptr);
  EXPECT_EQ(m->GetSetting(-1), nullptr);
  ASSERT_NE(m->GetSetting(1), nullptr);
  EXPECT_EQ(m->GetSetting(1)->EffectPrefabPath, Path(1));
}

TEST_F(EffectManangerTest, PreloadEffectFillsThePoolOfThatType) {
  EffectMananger* m = MakeManager(2);
  Frames(3);
  m->PreloadEffect(1, 10);
  // The pool already held 2 copies and ends at 10, not 12: the count is a total to fill up to, not
  // a number to add.
  EXPECT_EQ(Idle(Path(1)), 10);
  m->PreloadEffect(7, 10);  // beyond the list
  EXPECT_EQ(Idle(Path(0)), 2);
}

TEST_F(EffectManangerTest, AnimatorEventPlaysAtItsParentAsItsChild) {
  MakeManager();
  Frames(4);
  engine::GameObject* body = engine::GameObject::New("Body");
  body->transform()->set_position({5, 0, 2});
  body->transform()->set_eulerAngles({0, 30, 0});
  engine::GameObject* rig = engine::GameObject::New("Rig");
  rig->transform()->SetParent(body->transform(), false);
  auto* events = rig->AddComponent<AnimatorEvent>();
  events->PlayEvent(3);
  // The effect hangs under Body, the parent of the object with the event, and so comes second
  // after Rig.
  ASSERT_EQ(body->transform()->childCount(), 2);
  engine::Transform* fx = body->transform()->GetChild(1);
  EXPECT_EQ(fx->position(), engine::Vector3(5, 0, 2));
  EXPECT_NEAR(fx->eulerAngles().y, 30, 1e-3);
  RunFor(3.25, kDt);
  EXPECT_EQ(body->transform()->childCount(), 1);  // back in its pool after 3 s
  EXPECT_EQ(Idle(Path(3)), 2);

  // No parent to play at: logged, nothing played.
  engine::GameObject::New("Loose")->AddComponent<AnimatorEvent>()->PlayEvent(0);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "no parent"));
}

}  // namespace
}  // namespace presentation_test
