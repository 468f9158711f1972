/*
 * Pins down the order of work inside one frame and what happens when a callback throws. Systems,
 * probes, coroutines and a delayed invoke all write to the same journal, so the sequence of notes
 * is the sequence of phases. Tests first run or set up whatever would add one-time notes, clear
 * the journal, then step and compare. The throwing probes show that an error is logged and the
 * other callbacks still run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world_system.h"
#include "support/engine_fixture.h"
#include "support/probe.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing_support::Note;
using testing_support::Probe;

class PhaseSystem : public WorldSystem {
 public:
  void BeginFrame() override { Note("system.BeginFrame"); }
  void FixedStep() override { Note("system.FixedStep"); }
  void AfterRoutines() override { Note("system.AfterRoutines"); }
  void AfterLateUpdate() override { Note("system.AfterLateUpdate"); }
  void EndFrame() override { Note("system.EndFrame"); }
};

// Registers Called under a string name, which is how Invoke finds it.
class Caller : public Probe {
  ENGINE_OBJECT(Caller, Probe)
  static void RegisterMethods(MethodTable& t) { t.Add("Called", &Caller::Called); }
  void Called() { Note("invoke"); }
};

// Each note comes after its co_await, so it is written when the routine is resumed at that point
// of the frame, not when it is started. The loop never ends, giving one note per resumption.
Routine Forever(int kind) {
  for (;;) {
    switch (kind) {
      case 0: co_await NextFrame{}; Note("routine.NextFrame"); break;
      case 1: co_await WaitForEndOfFrame{}; Note("routine.EndOfFrame"); break;
      default: co_await WaitForFixedUpdate{}; Note("routine.FixedUpdate"); break;
    }
  }
}

class FrameOrderTest : public testing_support::EngineTest {};

TEST_F(FrameOrderTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  world->System<PhaseSystem>();
  Caller* c = GameObject::New("C")->AddComponent<Caller>();
  c->noteFixed = true;
  for (int kind : {0, 1, 2}) c->StartCoroutine(Forever(kind));
  GameObject* doomed = GameObject::New("Doomed");
  doomed->AddComponent<Probe>()->set_enabled(false);  // only notes its OnDestroy
  const double dt = 0.02;                              // one fixed step per frame
  // A warm-up frame: it gets Start out of the way and leaves each routine waiting at its co_await,
  // so the next frame shows only recurring work.
  Step(1, dt);
  // Requested after the warm-up with a delay of 0.01, shorter than the 0.02 frame, so it falls due
  // in the measured frame.
  c->Invoke("Called", 0.01f);
  // The destroy is requested in phase 3 but its note must appear only in phase 8, after the
  // end-of-frame routines.
  c->onUpdate = [doomed] { Object::Destroy(doomed); };
  ClearJournal();

  Step(1, dt);
  EXPECT_THAT(Noted(), ElementsAre("system.BeginFrame",       // 1
                                   "C.FixedUpdate",           // 2
                                   "system.FixedStep",        //
                                   "routine.FixedUpdate",     //
                                   "C.Update",                // 3
                                   "invoke",                  // 4
                                   "routine.NextFrame",       //
                                   "system.AfterRoutines",    // 5
                                   "C.LateUpdate",            // 6
                                   "system.AfterLateUpdate",  // 7
                                   "routine.EndOfFrame",      //
                                   "Doomed.OnDestroy",        // 8
                                   "system.EndFrame"));       // 9
}

TEST_F(FrameOrderTest, StartsRunBeforeTheUpdatesOfTheirFrame) {
  Probe* a = GameObject::New("A")->AddComponent<Probe>();
  Step();
  GameObject::New("B")->AddComponent<Probe>();
  ClearJournal();
  Step();
  // B.Start comes before A.Update although A is the older object: pending starts are all handled
  // before the first update.
  EXPECT_THAT(Noted(), ElementsAre("B.Start", "A.Update", "B.Update", "A.LateUpdate",
                                   "B.LateUpdate"));
  (void)a;
}

// Throws a std::exception from one callback and a plain int from the other, so the engine must
// also catch what isn't derived from std::exception.
class Faulty : public Probe {
  ENGINE_OBJECT(Faulty, Probe)
  void Update() override {
    Probe::Update();
    throw std::runtime_error("update broke");
  }
  void LateUpdate() override { throw 42; }
};

TEST_F(FrameOrderTest, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  // Bad is created before Good, so Good's updates prove that the loop goes on past the throw.
  GameObject::New("Bad")->AddComponent<Faulty>();
  GameObject::New("Good")->AddComponent<Probe>();
  Step(2);
  EXPECT_EQ(Noted("Good.Update").size(), 2u);
  EXPECT_EQ(Noted("Good.LateUpdate").size(), 2u);
  EXPECT_EQ(Noted("Bad.Update").size(), 2u);
  EXPECT_TRUE(log->Contains(LogType::Error, "update broke"));
  // The log must also name the object, so that the source of the error can be found.
  EXPECT_TRUE(log->Contains(LogType::Error, "Bad"));
  EXPECT_EQ(log->Count(LogType::Error), 4) << "two throwing callbacks, two frames";
}

class BadStart : public Probe {
  ENGINE_OBJECT(BadStart, Probe)
  void Start() override { throw std::runtime_error("start broke"); }
};

TEST_F(FrameOrderTest, AnExceptionInStartIsLoggedAndLifeGoesOn) {
  GameObject::New("S")->AddComponent<BadStart>();
  Step(2);
  EXPECT_TRUE(log->Contains(LogType::Error, "start broke"));
  // A failed Start doesn't disable the component: it is updated in both frames.
  EXPECT_EQ(Noted("S.Update").size(), 2u);
}

}  // namespace
}  // namespace engine
