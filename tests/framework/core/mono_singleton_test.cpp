/*
 * Checks the life cycle of a component singleton: creation on first access, adoption of one
 * already placed in a scene, removal of a duplicate, and the state left after destruction or a
 * world restart. A probe class counts its Init calls and asks for the instance while it is being
 * initialised.
 */
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "framework/core/mono_singleton.h"
#include "support/engine_fixture.h"

namespace Probe {
// Counts its Init calls and reaches Instance from inside Init.
class CountingSingleton : public ZelkGameLibs::MonoSingleton<CountingSingleton> {
  ENGINE_OBJECT(Probe::CountingSingleton, ZelkGameLibs::MonoSingleton<Probe::CountingSingleton>)
  void Init() override {
    ++inits;
    // Calls back into the accessor before Init has returned. The instance must already be recorded
    // by then, or this call would try to create a second one.
    seenFromInit = Instance();
  }
  int inits = 0;
  CountingSingleton* seenFromInit = nullptr;
};
ENGINE_REGISTER(CountingSingleton);
}  // namespace Probe

namespace {
using Probe::CountingSingleton;

class MonoSingletonTest : public testing_support::EngineTest {};

TEST_F(MonoSingletonTest, FirstAccessMakesOneNamedPersistentObjectAndInitsOnce) {
  CountingSingleton* first = CountingSingleton::Instance();
  ASSERT_NE(first, nullptr);
  // The trailing space is part of the generated name, so a lookup by name has to include it.
  EXPECT_EQ(first->gameObject()->name(), "Probe.CountingSingleton(Singleton) ");
  EXPECT_EQ(first->gameObject()->scene(), world->dontDestroyScene());
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(first->seenFromInit, first);  // no deadlock, the instance being initialised
  EXPECT_EQ(CountingSingleton::Instance(), first);
  EXPECT_EQ(first->inits, 1);
}

TEST_F(MonoSingletonTest, ComponentInSceneBecomesTheInstanceAndDuplicateRemovesItself) {
  auto* go = engine::GameObject::New("Placed");
  auto* placed = go->AddComponent<CountingSingleton>();
  // Init has already run here although Instance was not called yet, so adding the component is
  // enough to claim the slot.
  EXPECT_EQ(placed->inits, 1);
  EXPECT_EQ(CountingSingleton::Instance(), placed);

  auto* other = engine::GameObject::New("Other");
  other->AddComponent<CountingSingleton>();
  EXPECT_TRUE(log->Contains(engine::LogType::Error,
                            "Another instance of Probe.CountingSingleton is already exist! Destroying self..."));
  // The duplicate is gone without a step. Its object stays, since it may carry other components.
  EXPECT_EQ(other->GetComponent<CountingSingleton>(), nullptr);  // the component only
  EXPECT_FALSE(other->IsDestroyed());
  EXPECT_EQ(CountingSingleton::Instance(), placed);
  EXPECT_EQ(placed->inits, 1);
}

TEST_F(MonoSingletonTest, AfterDestructionANewInstanceIsNotInitialised) {
  CountingSingleton* first = CountingSingleton::Instance();
  engine::Object::DestroyImmediate(first->gameObject());
  CountingSingleton* second = CountingSingleton::Instance();
  ASSERT_NE(second, nullptr);
  // Destroying the object does not clear the initialised flag, so the replacement skips Init.
  // State that Init would set up is absent from the second instance.
  EXPECT_EQ(second->inits, 0);
  EXPECT_TRUE(CountingSingleton::_isInitialized());
}

TEST_F(MonoSingletonTest, EachWorldStartsUninitialised) {
  EXPECT_EQ(CountingSingleton::Instance()->inits, 1);
  RestartWorld();
  // Restarting the world does clear the flag, unlike destroying the object, so Init runs again on
  // the next access.
  EXPECT_FALSE(CountingSingleton::_isInitialized());
  EXPECT_EQ(CountingSingleton::Instance()->inits, 1);
}

}  // namespace
