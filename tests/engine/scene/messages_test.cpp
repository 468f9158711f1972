/*
 * Checks calling component methods by registered name, at once through SendMessage and its upward
 * and downward forms, or later through Invoke. The components register their methods in a
 * MethodTable, and the recording methods write the object's name and argument to the journal. A
 * test sends messages or runs frames, then compares the journal with the expected entries, while
 * failed calls are looked for in the log. Each test starts with a fresh Gun on a root object "G".
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/method_arg.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "support/engine_fixture.h"
#include "support/journal.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::Note;

class Gun : public Behaviour {
  ENGINE_OBJECT(Gun, Behaviour)
  static void RegisterMethods(MethodTable& t) {
    t.Add("Fire", &Gun::Fire);
    t.Add("Reload", &Gun::Reload);
    t.Add("SetLabel", &Gun::SetLabel);
    t.Add("Aim", &Gun::Aim);
    // Registered like the others so that Invoke can reach it by name.
    t.Add("StopAll", &Gun::StopAll);
  }
  void Fire() { Note(name() + ".Fire@" + std::to_string(Time::frameCount())); }
  void Reload(int rounds) { Note(name() + ".Reload" + std::to_string(rounds)); }
  void SetLabel(const std::string& label) { Note(name() + ".SetLabel[" + label + "]"); }
  // A null target is written as "null" instead of being dereferenced.
  void Aim(Transform* at) { Note(name() + ".Aim " + (at ? at->gameObject()->name() : "null")); }
  void StopAll() { CancelInvoke(); }
};

class Shield : public Behaviour {
  ENGINE_OBJECT(Shield, Behaviour)
  static void RegisterMethods(MethodTable& t) { t.Add("Reload", &Shield::Reload); }
  // Shares its message name with Gun::Reload but writes a different text, so the journal shows
  // which component was reached.
  void Reload(int rounds) { Note(name() + ".ShieldReload" + std::to_string(rounds)); }
};

class SendMessageInvokeTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gun = GameObject::New("G")->AddComponent<Gun>();
  }
  Gun* gun = nullptr;
};

TEST_F(SendMessageInvokeTest, SendMessageReachesEveryComponentWithTheMethod) {
  // Added after the Gun, and its entry is expected after the Gun's.
  gun->gameObject()->AddComponent<Shield>();
  gun->gameObject()->SendMessage("Reload", 6);
  gun->gameObject()->SendMessage("SetLabel", std::string("gold"));
  gun->gameObject()->SendMessage("SetLabel");  // no argument: the parameter's default
  // The argument carries a token, not a pointer; the entry "G.Aim G" shows that it reached Aim as
  // the Gun's own transform.
  gun->gameObject()->SendMessage("Aim", ObjectArg{gun->transform()->token()});
  EXPECT_THAT(Noted(), ElementsAre("G.Reload6", "G.ShieldReload6", "G.SetLabel[gold]",
                                   "G.SetLabel[]", "G.Aim G"));
  EXPECT_EQ(log->Count(LogType::Error), 0);
}

TEST_F(SendMessageInvokeTest, AMissingReceiverIsAnErrorOnlyWhenOneIsRequired) {
  gun->gameObject()->SendMessage("Nobody");
  EXPECT_EQ(log->Count(LogType::Error), 1);
  EXPECT_TRUE(log->Contains(LogType::Error, "Nobody"));
  // The empty braces fill the argument's place so that the options can follow; the error count
  // stays at 1.
  gun->gameObject()->SendMessage("Nobody", {}, SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(log->Count(LogType::Error), 1);
}

TEST_F(SendMessageInvokeTest, MessagesUpwardsAndDownwards) {
  GameObject* child = GameObject::New("Child");
  child->transform()->SetParent(gun->transform(), false);
  child->AddComponent<Gun>();
  GameObject* off = GameObject::New("Off");
  off->transform()->SetParent(gun->transform(), false);
  off->AddComponent<Gun>();
  // Being inactive keeps this Gun out of the broadcast; there is no "Off.Reload1" among the
  // expected entries.
  off->SetActive(false);

  gun->gameObject()->BroadcastMessage("Reload", 1);
  // Goes the other way from the broadcast: the child itself first, then its parent.
  child->SendMessageUpwards("Reload", 2);
  EXPECT_THAT(Noted(), ElementsAre("G.Reload1", "Child.Reload1", "Child.Reload2", "G.Reload2"));
}

TEST_F(SendMessageInvokeTest, InvokeCallsByNameAfterScaledSeconds) {
  Time::set_timeScale(0.5f);
  // At half speed, 0.5 scaled seconds take 1 real second, which falls between the two runs ending
  // at 0.9 and 1.1 s.
  gun->Invoke("Fire", 0.5f);
  EXPECT_TRUE(gun->IsInvoking("Fire"));
  EXPECT_TRUE(gun->IsInvoking());
  EXPECT_FALSE(gun->IsInvoking("Reload"));
  RunFor(0.9);  // 0.45 scaled
  EXPECT_THAT(Noted(), IsEmpty());
  RunFor(0.2);  // 0.55 scaled
  EXPECT_EQ(Noted("Fire").size(), 1u);
  EXPECT_FALSE(gun->IsInvoking());
  RunFor(2);
  EXPECT_EQ(Noted("Fire").size(), 1u) << "once only";
}

TEST_F(SendMessageInvokeTest, InvokeRepeatingUntilCancelled) {
  gun->InvokeRepeating("Fire", 0.1f, 0.25f);
  RunFor(0.2);
  EXPECT_EQ(Noted("Fire").size(), 1u);  // 0.1
  RunFor(0.6);                           // 0.8: 0.35, 0.6
  EXPECT_EQ(Noted("Fire").size(), 3u);
  EXPECT_TRUE(gun->IsInvoking("Fire"));
  // The next call would be due at 0.85 s, so one is still pending when it is cancelled.
  gun->CancelInvoke("Fire");
  EXPECT_FALSE(gun->IsInvoking("Fire"));
  RunFor(1);
  EXPECT_EQ(Noted("Fire").size(), 3u);
}

TEST_F(SendMessageInvokeTest, CancelInvokeWithoutANameCancelsAllOfThatBehaviourOnly) {
  Gun* other = GameObject::New("O")->AddComponent<Gun>();
  gun->InvokeRepeating("Fire", 0.1f, 0.1f);
  // Fire is due at 0.1, 0.2 and 0.3 s, and this stops it before 0.4, hence three entries. The
  // other Gun's call at 0.5 s must survive.
  gun->Invoke("StopAll", 0.35f);  // cancels from inside an invoke
  other->Invoke("Fire", 0.5f);
  RunFor(1);
  EXPECT_EQ(Noted("G.Fire").size(), 3u);
  EXPECT_EQ(Noted("O.Fire").size(), 1u);
  EXPECT_FALSE(gun->IsInvoking());
}

TEST_F(SendMessageInvokeTest, InvokesEndWithTheirBehaviourAndUnknownNamesAreErrors) {
  // The name is checked when Invoke is called: the error is there before a frame has run, and
  // nothing is scheduled.
  gun->Invoke("NoSuchMethod", 0.1f);
  EXPECT_TRUE(log->Contains(LogType::Error, "NoSuchMethod"));
  EXPECT_FALSE(gun->IsInvoking());

  gun->InvokeRepeating("Fire", 0.1f, 0.1f);
  // Long enough for the call at 0.1 s but not for the one at 0.2 s, which the destruction must
  // prevent.
  RunFor(0.15);
  Object::Destroy(gun->gameObject());
  RunFor(1);
  EXPECT_EQ(Noted("Fire").size(), 1u);
}

}  // namespace
}  // namespace engine
