/*
 * Plays JSON input scripts and checks what game code sees through Input. The first test writes a
 * script into dataDir, starts it with PlayInputScriptFile and lets RunFor advance the frames while
 * a recorder component notes each frame that had input. The second hands over malformed scripts
 * and a missing file, and checks that the error text says what was wrong.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/input_script_player.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "support/engine_fixture.h"

namespace {
using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

// Writes down, every frame, what the game sees.
class InputRecorder : public engine::Component {
  ENGINE_OBJECT(InputRecorder, engine::Component)
  void Update() override {
    std::string line;
    for (const engine::Touch& t : Input::touches())
      line += "touch " + std::to_string(t.fingerId) + " " +
              engine::EnumNameOf(engine::EnumNames<TouchPhase>(), static_cast<int>(t.phase)) + " ";
    if (Input::GetKeyDown(KeyCode::Space)) line += "space down ";
    if (Input::GetKeyUp(KeyCode::Space)) line += "space up ";
    if (Input::GetMouseButtonDown(0)) line += "mouse down ";
    // Frames without input add no entry. The frame number in front makes an event that arrives
    // early, late or twice visible in the comparison.
    if (!line.empty()) seen.push_back(std::to_string(engine::Time::frameCount()) + ": " + line);
  }
  std::vector<std::string> seen;
};

class InputScriptTest : public testing_support::EngineTest {};

TEST_F(InputScriptTest, ReplaysEventsAtTheirTimesOnTheUnscaledClock) {
  // The events are not in time order, yet they replay by time. The key is written as both Space
  // and space, so its case does not matter.
  const char* text = R"({"events": [
      {"time": 2.0, "type": "key", "key": "Space", "down": true},
      {"time": 0.5, "type": "touch", "phase": "began", "finger": 0, "x": 540, "y": 960},
      {"time": 0.5, "type": "touch", "phase": "ended", "finger": 0},
      {"time": 1.0, "type": "tap", "finger": 1, "x": 10, "y": 10},
      {"time": 2.1, "type": "key", "key": "space", "down": false}]})";
  auto path = dataDir / "input.json";
  std::ofstream(path) << text;
  auto* recorder = engine::GameObject::New("Recorder")->AddComponent<InputRecorder>();
  // Scaled time stands still from here on, so events can come due only on the unscaled clock.
  engine::Time::set_timeScale(0.0f);

  std::string error;
  ASSERT_TRUE(engine::PlayInputScriptFile(path.string(), error)) << error;
  // Runs past the last event at 2.1 seconds, which is frame 126, so the player has finished by the
  // check at the end. The touch entries also show mouse down, since a touch drives the mouse
  // button.
  RunFor(2.5);
  // At 60 frames a second, t seconds is frame 60·t; an end waits a frame behind its start.
  EXPECT_EQ(recorder->seen,
            (std::vector<std::string>{"30: touch 0 Began mouse down ", "31: touch 0 Ended ",
                                      "60: touch 1 Began mouse down ", "61: touch 1 Ended ",
                                      "120: space down ", "126: space up "}));
  EXPECT_FALSE(world->System<engine::InputScriptPlayer>().isPlaying());
}

TEST_F(InputScriptTest, MalformedScriptsAreRejectedWithTheReason) {
  // The reason is a fragment that the error must contain, not the whole message.
  struct Bad {
    const char* json;
    const char* reason;
  } cases[] = {
      {"not json", "not valid JSON"},
      {R"({"taps": []})", "\"events\""},
      {R"({"events": [{"type": "key", "key": "Space", "down": true}]})",
       "event 0: needs a number 'time'"},
      {R"({"events": [{"time": 1, "type": "key", "key": "Spcae", "down": true}]})",
       "unknown key 'Spcae'"},
      {R"({"events": [{"time": 1, "type": "touch", "phase": "held", "x": 1, "y": 1}]})",
       "unknown touch phase"},
      {R"({"events": [{"time": 0, "type": "tap", "x": 1}]})", "event 0: needs a number 'y'"},
      {R"({"events": [{"time": 0, "type": "tap", "x": 1, "y": 2}, {"time": -1, "type": "key"}]})",
       "event 1"},
      {R"({"events": [{"time": 0, "type": "swipe"}]})", "unknown type 'swipe'"},
  };
  for (const Bad& b : cases) {
    // Adds the script text to a failure report, which would otherwise not tell which case broke.
    SCOPED_TRACE(b.json);
    std::string error;
    // The event number in a message counts from zero: in the case with a valid tap first, the
    // faulty second event is reported as event 1.
    EXPECT_FALSE(engine::InputScript::Parse(b.json, error));
    EXPECT_NE(error.find(b.reason), std::string::npos) << error;
  }
  std::string error;
  // When the file cannot be read, the error must name it.
  EXPECT_FALSE(engine::PlayInputScriptFile((dataDir / "missing.json").string(), error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

}  // namespace
