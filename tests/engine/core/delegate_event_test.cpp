/*
 * Exercises delegates and the two containers that hold them, with target objects living in a test
 * world. Handlers write a line to a shared journal through Note, and comparing Noted() with an
 * ordered list checks both the order and the number of calls. Listener components supply member
 * handlers, while free functions and lambdas cover handlers that need no target. Some tests clear
 * the journal between raises so that an expectation covers just the latest one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/event.h"
#include "engine/core/event_list.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"
#include "support/journal.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

using testing_support::Note;

class Listener : public Behaviour {
  ENGINE_OBJECT(Listener, Behaviour)
  static void RegisterMethods(MethodTable& t) {
    // Persistent calls find methods by these strings. OnHit and OnMiss are not in the table, since
    // the tests reach them through member pointers only.
    t.Add("Ping", &Listener::Ping);
    t.Add("Score", &Listener::Score);
  }
  void Ping() { Note(name() + ".Ping"); }
  void Score(int n) { Note(name() + ".Score" + std::to_string(n)); }
  void OnHit(int n) { Note(name() + ".OnHit" + std::to_string(n)); }
  void OnMiss(int n) { Note(name() + ".OnMiss" + std::to_string(n)); }
};

// Two functions with the same signature, so only their addresses can tell delegates built from
// them apart.
void FreeHandler(int n) { Note("free" + std::to_string(n)); }
void OtherFreeHandler(int n) { Note("other" + std::to_string(n)); }

class DelegateEventTest : public testing_support::EngineTest {
 protected:
  // A component shares its game object's name, so the name given here becomes the prefix of the
  // journal lines, as in "A.OnHit1".
  Listener* MakeListener(const std::string& name) {
    return GameObject::New(name)->AddComponent<Listener>();
  }
};

TEST_F(DelegateEventTest, IdentityOfMemberFreeAndLambdaDelegates) {
  Listener* a = MakeListener("A");
  Listener* b = MakeListener("B");
  using D = Delegate<void(int)>;

  // Equality looks at target and method, not at the delegate instance. That is what lets a handler
  // be removed with a freshly built delegate.
  EXPECT_EQ(D(a, &Listener::OnHit), D(a, &Listener::OnHit)) << "built twice the same way";
  EXPECT_FALSE(D(a, &Listener::OnHit) == D(b, &Listener::OnHit)) << "other target";
  EXPECT_FALSE(D(a, &Listener::OnHit) == D(a, &Listener::OnMiss)) << "other method";
  EXPECT_EQ(D(&FreeHandler), D(&FreeHandler));
  EXPECT_FALSE(D(&FreeHandler) == D(&OtherFreeHandler));

  auto body = [](int) {};
  // Both wrap the same closure object, yet each construction gets its own identity. Only copying a
  // delegate, as on the next line, carries the identity over.
  D first(body), second(body);
  D copyOfFirst = first;
  EXPECT_FALSE(first == second) << "lambdas are identified by their creation";
  EXPECT_EQ(first, copyOfFirst) << "copies keep the identity";
  EXPECT_TRUE(D() == nullptr);
  EXPECT_FALSE(first == nullptr);
}

TEST_F(DelegateEventTest, MemberDelegateOfADestroyedTargetIsDeadAndDoesNothing) {
  Listener* a = MakeListener("A");
  Delegate<void(int)> d(a, &Listener::OnHit);
  // The first argument ties the lambda's life to the component, although its body never touches
  // that component.
  Delegate<void(int)> owned(a, [](int n) { Note("owned" + std::to_string(n)); });
  d(1);
  owned(2);
  // Takes effect at once, without a Step. The calls with 3 and 4 below must then return without
  // adding to the journal.
  Object::DestroyImmediate(a->gameObject());
  EXPECT_FALSE(d.IsAlive());
  EXPECT_FALSE(owned.IsAlive());
  d(3);
  owned(4);
  EXPECT_THAT(Noted(), ElementsAre("A.OnHit1", "owned2"));
}

TEST_F(DelegateEventTest, AddingTwiceCallsTwiceAndRemovingTakesTheLastEqualOne) {
  Listener* a = MakeListener("A");
  Event<void(int)> ev;
  ev += Delegate<void(int)>(a, &Listener::OnHit);
  ev += &FreeHandler;
  ev += Delegate<void(int)>(a, &Listener::OnHit);
  ev(1);
  EXPECT_THAT(Noted(), ElementsAre("A.OnHit1", "free1", "A.OnHit1"));

  ClearJournal();
  // The registrations are A, free, A. Taking the last equal one leaves A, free; taking the first
  // would leave free, A and reverse the journal.
  ev -= Delegate<void(int)>(a, &Listener::OnHit);  // a new but equal delegate
  ev(2);
  EXPECT_THAT(Noted(), ElementsAre("A.OnHit2", "free2")) << "the last registration went, not the first";

  ClearJournal();
  // A removal that matches nothing leaves the registrations as they were, so the raise with 3
  // still reaches both handlers.
  ev -= [](int) {};  // a new lambda equals nothing registered
  ev -= &OtherFreeHandler;
  ev(3);
  EXPECT_THAT(Noted(), ElementsAre("A.OnHit3", "free3"));
}

TEST_F(DelegateEventTest, RemovingALambdaNeedsTheRegisteredDelegate) {
  Event<void()> ev;
  Delegate<void()> handler([] { Note("lambda"); });
  // Registering one delegate twice makes two entries, and each removal takes one. The first raise
  // therefore notes once and the second not at all.
  ev += handler;
  ev += handler;
  ev -= handler;
  ev();
  ev -= handler;
  ev();
  EXPECT_THAT(Noted(), ElementsAre("lambda"));
  EXPECT_TRUE(ev.empty());
}

TEST_F(DelegateEventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
  Event<void()> ev;
  // Declared ahead of its lambda, which captures it by reference and so sees the finished delegate
  // when it runs. It must be assigned before it is added to the event, or an empty delegate would
  // be registered.
  Delegate<void()> self;
  Delegate<void()> late([] { Note("late"); });
  bool added = false;
  self = Delegate<void()>([&] {
    Note("self");
    ev -= self;  // removes itself: still runs this time
    if (!added) {
      added = true;
      ev += late;  // added during a raise: runs from the next one
    }
  });
  ev += self;
  ev += [] { Note("tail"); };

  // This raise works through the handlers present when it began. Its changes leave tail followed
  // by late, which is the order the second raise shows.
  ev();
  EXPECT_THAT(Noted(), ElementsAre("self", "tail"));
  ClearJournal();
  ev();
  EXPECT_THAT(Noted(), ElementsAre("tail", "late"));
}

TEST_F(DelegateEventTest, HandlersOfDestroyedTargetsAreSkippedAndDropped) {
  Listener* a = MakeListener("A");
  Listener* b = MakeListener("B");
  Event<void(int)> ev;
  ev += Delegate<void(int)>(a, &Listener::OnHit);
  ev += Delegate<void(int)>(b, &Listener::OnHit);
  // Owned by A as well, so this lambda has to go silent together with A's member handler.
  ev += Delegate<void(int)>(a, [](int n) { Note("a-lambda" + std::to_string(n)); });
  Object::Destroy(a->gameObject());
  ev(1);
  EXPECT_THAT(Noted(), ElementsAre("A.OnHit1", "B.OnHit1", "a-lambda1")) << "Destroy is deferred";
  // Finishes the frame, and with it the deferred destruction of A.
  Step();
  ClearJournal();
  ev(2);
  EXPECT_THAT(Noted(), ElementsAre("B.OnHit2"));
  // Of the three registrations two belonged to A, so one is left. The size is read after a raise
  // has met the dead handlers.
  EXPECT_EQ(ev.size(), 1u) << "dead handlers are dropped";
}

TEST_F(DelegateEventTest, EventListCallsPersistentCallsThenListeners) {
  Listener* a = MakeListener("A");
  Listener* gone = MakeListener("Gone");
  EventList<int> onScore;
  // Dynamic passes on the argument given to Invoke, Fixed passes its stored one, and Void passes
  // none. Invoke(3) therefore yields Score3, Score7 and Ping from the first three calls.
  onScore.AddPersistentCall({Ref<Object>(a), "Score", PersistentCall::Mode::Dynamic, {}});
  onScore.AddPersistentCall({Ref<Object>(a), "Score", PersistentCall::Mode::Fixed, MethodArg(7)});
  onScore.AddPersistentCall({Ref<Object>(a), "Ping", PersistentCall::Mode::Void, {}});
  // Its target is destroyed before the first Invoke, so this call is skipped without stopping
  // those after it.
  onScore.AddPersistentCall({Ref<Object>(gone), "Ping", PersistentCall::Mode::Void, {}});
  // A name missing from the method table costs a warning in the log, while the listener behind it
  // still runs.
  onScore.AddPersistentCall({Ref<Object>(a), "NoSuchMethod", PersistentCall::Mode::Void, {}});
  Delegate<void(int)> listener(&FreeHandler);
  onScore.AddListener(listener);
  Object::DestroyImmediate(gone->gameObject());

  onScore.Invoke(3);
  EXPECT_THAT(Noted(), ElementsAre("A.Score3", "A.Score7", "A.Ping", "free3"));
  EXPECT_TRUE(log->Contains(LogType::Warning, "NoSuchMethod"));

  ClearJournal();
  // Only the listener goes; the persistent calls keep answering the next Invoke.
  onScore.RemoveListener(listener);
  onScore.Invoke(4);
  EXPECT_THAT(Noted(), ElementsAre("A.Score4", "A.Score7", "A.Ping"));
}

}  // namespace
}  // namespace engine
