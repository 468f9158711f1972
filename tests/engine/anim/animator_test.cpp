/*
 * Tests the Animator against a small controller built in code, and the loader that reads
 * controllers from JSON. The fixture gives each test a fresh object with a listener and an
 * animator in the Idle state. Tests then set parameters or ask for states, advance the clock with
 * Step or RunFor, and check the state, the blend progress, the events received and the log. One
 * Step is a sixtieth of a second, so the expected values follow from the state lengths set in
 * SetUp.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/resource_loader.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "support/engine_fixture.h"

namespace engine {

// Records the animation events it receives.
class StepListener : public Behaviour {
  ENGINE_OBJECT(StepListener, Behaviour)
  void Footstep(int foot) { feet.push_back(foot); }
  void Shout(std::string word) { words.push_back(std::move(word)); }
  // Events name their receiver method by string, so a method has to be listed here to be reached.
  static void RegisterMethods(MethodTable& t) {
    t.Add("Footstep", &StepListener::Footstep);
    t.Add("Shout", &StepListener::Shout);
  }
  std::vector<int> feet;
  std::vector<std::string> words;
};
ENGINE_REGISTER(StepListener);

namespace {

class AnimatorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    controller = world->CreateObject<AnimatorController>();
    controller->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Speed", AnimatorControllerParameterType::Float);
    // Grounded starts out true, so Jump can return to Idle without a test setting anything.
    controller->AddParameter("Grounded", AnimatorControllerParameterType::Bool).defaultBool = true;
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Run", 0.5f, true);
    controller->AddState("Jump", 1.0f, false).tag = "Air";
    AnimatorState& idle = *controller->FindState(0, "Idle");
    AnimatorStateTransition toJump;
    toJump.destinationState = "Jump";
    // With no blend time the switch is complete within a single update, which the trigger test
    // relies on.
    toJump.duration = 0.0f;
    toJump.conditions = {{AnimatorConditionMode::If, "Jump", 0}};
    AnimatorStateTransition toRun;
    toRun.destinationState = "Run";
    toRun.duration = 0.1f;
    // Speed has to exceed 0.5; a test that leaves it at 0 stays out of Run.
    toRun.conditions = {{AnimatorConditionMode::Greater, "Speed", 0.5f}};
    idle.transitions = {toJump, toRun};
    AnimatorStateTransition land;
    land.destinationState = "Idle";
    land.hasExitTime = true;
    // Exit time is a fraction of the state's length, so 1.0 means the end of the one-second Jump.
    land.exitTime = 1.0f;
    land.duration = 0.0f;
    land.conditions = {{AnimatorConditionMode::If, "Grounded", 0}};
    controller->FindState(0, "Jump")->transitions = {land};

    go = GameObject::New("Hero");
    listener = go->AddComponent<StepListener>();
    animator = go->AddComponent<Animator>();
    animator->set_runtimeAnimatorController(controller);
  }
  AnimatorStateInfo Current() const { return animator->GetCurrentAnimatorStateInfo(0); }

  AnimatorController* controller = nullptr;
  GameObject* go = nullptr;
  StepListener* listener = nullptr;
  Animator* animator = nullptr;
};

// Both the short name and the layer-qualified path identify a state, each with its own hash, and
// the hash is case-sensitive.
TEST_F(AnimatorTest, StartsInTheDefaultStateAndNamesMatchWithOrWithoutTheLayer) {
  AnimatorStateInfo s = Current();
  EXPECT_TRUE(s.IsName("Idle"));
  EXPECT_TRUE(s.IsName("Base Layer.Idle"));
  EXPECT_FALSE(s.IsName("Run"));
  EXPECT_FALSE(s.IsName("Other Layer.Idle"));
  EXPECT_EQ(s.shortNameHash, Animator::StringToHash("Idle"));
  EXPECT_EQ(s.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
  EXPECT_EQ(Animator::StringToHash("Idle"), Animator::StringToHash("Idle"));
  EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("idle"));
  EXPECT_TRUE(animator->GetBool("Grounded"));
  EXPECT_EQ(animator->layerCount(), 1);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
}

TEST_F(AnimatorTest, CrossFadeRunsThroughTheTransitionAndEndsInTheTarget) {
  struct Case {
    bool fixed;
    float duration;
    double seconds;  // how long the blend takes
  };
  // Idle is one second long, so 0.25 of it is 0.25 s; the fixed form is in seconds.
  const Case cases[] = {{false, 0.25f, 0.25}, {true, 0.4f, 0.4}, {false, 0.0f, 0.0}};
  for (const Case& c : cases) {
    // The previous case ended in Jump, so each case starts by putting Idle back at time 0.
    animator->Play("Idle", 0, 0.0f);
    if (c.fixed) animator->CrossFadeInFixedTime("Jump", c.duration);
    else animator->CrossFade("Jump", c.duration);
    if (c.seconds > 0) {
      EXPECT_TRUE(animator->IsInTransition(0));
      EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Base Layer.Jump"));
      EXPECT_TRUE(Current().IsName("Idle"));
      Step(6);  // 0.1 s
      AnimatorTransitionInfo t = animator->GetAnimatorTransitionInfo(0);
      // After 0.1 s the 0.25 s blend is at 0.4 and the 0.4 s blend at 0.25.
      EXPECT_NEAR(t.normalizedTime, 0.1 / c.seconds, 1e-3);
      EXPECT_EQ(t.hasFixedDuration, c.fixed);
      // The target state already runs during the blend: 0.1 s of the one-second Jump is 0.1.
      EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-3f);
      // Together with the 0.1 s above, this passes the end of the blend but leaves Jump at no more
      // than about 0.5 s, well before its exit transition can lead back to Idle.
      RunFor(c.seconds);
    }
    EXPECT_FALSE(animator->IsInTransition(0)) << c.duration;
    EXPECT_TRUE(Current().IsName("Jump"));
    EXPECT_TRUE(Current().IsName("Base Layer.Jump"));
    EXPECT_TRUE(Current().IsTag("Air"));
    // A hash of 0 stands for no next state once the blend is over.
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, 0);
  }
}

TEST_F(AnimatorTest, CrossFadeToTheStateAlreadyHeadedForDoesNotRestart) {
  animator->CrossFade("Run", 0.5f);
  Step(6);
  // Half of the one-second Idle gives a 0.5 s blend, so 0.1 s of it is about 0.2. A restart would
  // show up as 0.
  float before = animator->GetAnimatorTransitionInfo(0).normalizedTime;
  animator->CrossFade("Run", 0.5f);  // called every frame by game code
  EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).normalizedTime, before);
  // An explicit offset restarts it.
  animator->CrossFade("Run", 0.5f, 0, 0.0f);
  EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, TriggerDrivesATransitionAndIsUsedUp) {
  // Without the trigger, updates alone must not leave Idle.
  Step(3);
  EXPECT_TRUE(Current().IsName("Idle"));
  animator->SetTrigger("Jump");
  EXPECT_TRUE(animator->GetBool("Jump"));
  Step();
  EXPECT_TRUE(Current().IsName("Jump"));
  // Taking the transition consumes the trigger; otherwise Idle would jump again as soon as it was
  // re-entered.
  EXPECT_FALSE(animator->GetBool("Jump"));
  // Jump plays once and goes back to Idle at its end while grounded.
  RunFor(0.9);
  EXPECT_TRUE(Current().IsName("Jump"));
  // Brings the time in Jump to about 1.05 s, just past its exit time of 1 s.
  RunFor(0.15);
  EXPECT_TRUE(Current().IsName("Idle"));

  // A trigger reset before the next update does nothing; a float condition moves to Run.
  animator->SetTrigger("Jump");
  animator->ResetTrigger("Jump");
  Step();
  EXPECT_TRUE(Current().IsName("Idle"));
  animator->SetFloat("Speed", 1.0f);
  Step();
  EXPECT_TRUE(animator->IsInTransition(0));
  // Longer than the 0.1 s blend into Run, so the transition is finished when the state is checked.
  RunFor(0.2);
  EXPECT_TRUE(Current().IsName("Run"));
}

TEST_F(AnimatorTest, NormalizedTimeFollowsScaledTimeAndKeepsCountingPastOne) {
  Time::set_timeScale(0.5f);
  RunFor(1.0);
  // At half time scale, one second of running moves the one-second Idle by 0.5.
  EXPECT_NEAR(Current().normalizedTime, 0.5f, 1e-3f);
  RunFor(2.0);
  // The looping state reports 1.5 rather than wrapping to 0.5: the whole part counts the loops and
  // the fraction is the place in the loop.
  EXPECT_NEAR(Current().normalizedTime, 1.5f, 1e-3f);
  // Animator speed multiplies; unscaled mode ignores the time scale.
  animator->Play("Idle", 0, 0.0f);
  animator->speed = 2.0f;
  RunFor(1.0);
  // Speed 2 times scale 0.5 gives normal pace, so one second is one full loop.
  EXPECT_NEAR(Current().normalizedTime, 1.0f, 1e-3f);
  animator->Play("Idle", 0, 0.0f);
  animator->speed = 1.0f;
  animator->updateMode = AnimatorUpdateMode::UnscaledTime;
  RunFor(1.0);
  // The time scale is still 0.5 here; only the unscaled mode lets the full second count.
  EXPECT_NEAR(Current().normalizedTime, 1.0f, 1e-3f);
  EXPECT_NEAR(Current().length, 1.0f, 1e-6f);
}

TEST_F(AnimatorTest, EventsFireOncePerLoopWithTheirArguments) {
  AnimatorState* run = controller->FindState(0, "Run");
  AnimationEvent step;
  step.time = 0.25f;  // half way through the 0.5 s loop
  step.functionName = "Footstep";
  step.intParameter = 2;
  AnimationEvent start;
  start.time = 0.0f;
  start.functionName = "Shout";
  start.stringParameter = "go";
  AnimationEvent nobody;
  nobody.time = 0.1f;
  nobody.functionName = "NoSuchMethod";
  // The events are deliberately not in time order, and the last one has no matching method on the
  // object.
  run->events = {step, start, nobody};
  animator->Play("Run");
  RunFor(1.6);  // 3.2 loops
  // The marks fall at 0.25, 0.75 and 1.25 s; the next one, at 1.75 s, lies beyond the 1.6 s run.
  EXPECT_EQ(listener->feet, (std::vector<int>{2, 2, 2}));
  // The start mark fires as the state starts and at each loop's beginning.
  EXPECT_EQ(listener->words.size(), 4u);
  // An event that finds no receiver must not be logged as an error.
  EXPECT_EQ(log->Count(LogType::Error), 0);
  // A single big step still sends one call per loop passed.
  listener->feet.clear();
  // Moves from 1.6 to 2.6 s in one update, passing the marks at 1.75 and 2.25 s but not the one at
  // 2.75 s.
  animator->Update(1.0f);
  EXPECT_EQ(listener->feet.size(), 2u);
}

TEST_F(AnimatorTest, PlayWithoutTimeKeepsTheCurrentStateRunning) {
  animator->Play("Run");
  RunFor(0.25);
  float t = Current().normalizedTime;
  animator->Play("Run");
  EXPECT_FLOAT_EQ(Current().normalizedTime, t);
  // An explicit time of 0 rewinds the state even though it is already playing; here it is named by
  // its path hash, with layer -1.
  animator->Play(Animator::StringToHash("Base Layer.Run"), -1, 0.0f);
  EXPECT_FLOAT_EQ(Current().normalizedTime, 0.0f);
  animator->Play("Missing");
  EXPECT_TRUE(log->Contains(LogType::Warning, "could not be found"));
  // A request for an unknown state only warns and leaves the running one in place.
  EXPECT_TRUE(Current().IsName("Run"));
}

TEST_F(AnimatorTest, DeactivationForgetsTheStateUnlessAskedToKeepIt) {
  animator->Play("Run");
  animator->SetFloat("Speed", 0.3f);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(Current().IsName("Idle"));
  // Parameters fall back to their defaults along with the state.
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);

  animator->keepAnimatorStateOnDisable = true;
  animator->Play("Run");
  go->SetActive(false);
  RunFor(1.0);  // an inactive animator does not advance
  go->SetActive(true);
  EXPECT_TRUE(Current().IsName("Run"));
  // Run was just started when the object was switched off, and the second spent inactive would
  // have been two of its loops, so 0 shows that no time was added.
  EXPECT_FLOAT_EQ(Current().normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, UnknownParametersAndMissingControllersWarn) {
  animator->SetFloat("Nope", 1.0f);
  EXPECT_TRUE(log->Contains(LogType::Warning, "does not exist"));
  log->Clear();
  // A setter of the wrong type warns instead of passing as an unknown parameter.
  animator->SetInteger("Speed", 3);  // a float parameter
  EXPECT_TRUE(log->Contains(LogType::Warning, "another type"));
  // An animator without a controller has to accept these calls and an update, and report an empty
  // state.
  auto* bare = GameObject::New("Bare")->AddComponent<Animator>();
  bare->Play("Idle");
  bare->SetTrigger("Jump");
  Step();
  EXPECT_FALSE(bare->isInitialized());
  EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).fullPathHash, 0);
}

TEST_F(AnimatorTest, ControllerFileIsReadAndBrokenOnesAreRefused) {
  // Writes the text to a file and passes it to the loader registered for controllers. The stream
  // is a temporary, so it is closed and flushed before the loader opens the file. Each call
  // overwrites the previous text.
  auto load = [&](const std::string& text) -> std::unique_ptr<Object> {
    std::string path = (dataDir / "hero.controller").string();
    std::ofstream(path) << text;
    for (auto& l : ResourceLoaders::All())
      if (l.kind == &AnimatorController::StaticType()) return l.load(path, "Anim/Hero");
    return nullptr;
  };
  auto obj = load(R"({
    "parameters": [{"name": "Hit", "type": "Trigger"}, {"name": "Lane", "type": "Int", "default": 1}],
    "layers": [{"name": "Base Layer", "defaultState": "Run", "states": [
      {"name": "Run", "length": 0.8, "loop": true,
       "events": [{"time": 0.4, "functionName": "Footstep", "intParameter": 1}],
       "transitions": [{"to": "Hurt", "duration": 0, "conditions": [{"mode": "If", "parameter": "Hit"}]}]},
      {"name": "Hurt", "length": 0.5, "tag": "Damage",
       "transitions": [{"to": "Run", "hasExitTime": true, "exitTime": 1, "duration": 0.1}]}]}]})");
  // `obj` keeps ownership; `c` is only a typed view of it and must not outlive it.
  auto* c = dynamic_cast<AnimatorController*>(obj.get());
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->layers.size(), 1u);
  EXPECT_EQ(c->layers[0].states.size(), 2u);
  EXPECT_EQ(c->parameters[1].defaultInt, 1);
  animator->set_runtimeAnimatorController(c);
  EXPECT_TRUE(Current().IsName("Run"));
  EXPECT_EQ(animator->GetInteger("Lane"), 1);
  animator->SetTrigger("Hit");
  Step();
  EXPECT_TRUE(Current().IsTag("Damage"));
  // Hurt lasts 0.5 s and its blend at most 0.1 s more, so 0.7 s is enough to be back in Run.
  RunFor(0.7);
  EXPECT_TRUE(Current().IsName("Run"));

  // Emptied so that the exact error count below covers only the broken text.
  log->Clear();
  EXPECT_EQ(load("{\"layers\": [ oops"), nullptr);
  EXPECT_EQ(log->Count(LogType::Error), 1);
  // A transition to a state that does not exist is reported when the file is read.
  log->Clear();
  auto odd = load(R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "conditions": [{"mode": "Sideways", "parameter": "x"}]}]}]}]})");
  // Valid JSON with bad references still loads; the mistakes appear as warnings, unlike the syntax
  // error above, which gives null.
  ASSERT_NE(odd, nullptr);
  EXPECT_TRUE(log->Contains(LogType::Warning, "unknown state 'B'"));
  EXPECT_TRUE(log->Contains(LogType::Warning, "unknown mode"));
}

}  // namespace
}  // namespace engine
