/*
 * Injects touches, keys and mouse buttons and checks what Input reports frame by frame. A request
 * made through InputInjector is seen only after the next Step, so the tests inject, step and then
 * read. Down and up reports last a single frame, while held state stays until the release. Touches
 * also drive the mouse until that is switched off, which links the touch and mouse checks.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "engine/time/time.h"
#include "support/engine_fixture.h"

namespace {
using engine::Input;
using engine::InputInjector;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

// Stepping by a fixed length makes the expected touch times and tap gaps exact.
constexpr double kFrame = 1.0 / 60.0;

class InputTest : public testing_support::EngineTest {};

TEST_F(InputTest, TouchGoesThroughItsPhasesWithDeltas) {
  InputInjector::TouchBegan(3, {100, 200});
  EXPECT_EQ(Input::touchCount(), 0);  // seen from the next frame
  // Each row lists what one frame must show, and its function injects the input that the following
  // row expects. The two moves in the second row reach the third as a single step from (110, 190)
  // to (135, 180), a delta of (25, -10).
  struct Expect {
    std::function<void()> then;  // reported after the frame is checked
    TouchPhase phase;
    Vector2 position, delta;
    // Measures from the touch's last change, not from the last frame. After the move in the third
    // row comes a still frame at 1/60, so the end one frame later expects 2/60.
    float deltaTime;
  } frames[] = {
      // clang-format off
      {[] { InputInjector::TouchMoved(3, {110, 190}); },
       TouchPhase::Began, {100, 200}, {0, 0}, 0},
      {[] { InputInjector::TouchMoved(3, {130, 190}); InputInjector::TouchMoved(3, {135, 180}); },
       TouchPhase::Moved, {110, 190}, {10, -10}, 1 / 60.f},
      {[] {},  // the two moves merged into one
       TouchPhase::Moved, {135, 180}, {25, -10}, 1 / 60.f},
      {[] { InputInjector::TouchEnded(3, {140, 180}); },
       TouchPhase::Stationary, {135, 180}, {0, 0}, 1 / 60.f},
      {[] {},
       TouchPhase::Ended, {140, 180}, {5, 0}, 2 / 60.f},
      // clang-format on
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    Step(1, kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    engine::Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, frames[i].phase);
    EXPECT_EQ(t.position, frames[i].position);
    EXPECT_EQ(t.deltaPosition, frames[i].delta);
    EXPECT_NEAR(t.deltaTime, frames[i].deltaTime, 1e-5);
    frames[i].then();
  }
  // An ended touch is reported for one frame and is gone in the next.
  Step(1, kFrame);
  EXPECT_EQ(Input::touchCount(), 0);
}

// A change is seen for exactly one frame, even when down and up arrive between two frames.
TEST_F(InputTest, DownAndUpLastExactlyOneFrame) {
  // Queues the press and the release together. The release is held back a frame, so the game sees
  // the key down first and up afterwards.
  InputInjector::KeyPress(KeyCode::Space);
  InputInjector::MouseButton(1, true);
  Step(1, kFrame);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // Mouse buttons can be read as keys as well, which is why they also count for anyKey.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
  EXPECT_TRUE(Input::anyKeyDown());
  Step(1, kFrame);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  // Space is already up; the mouse button still held keeps this true.
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  Step(1, kFrame);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  InputInjector::MouseButton(1, false);
  Step(1, kFrame);
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::anyKey());
  Step(1, kFrame);
  EXPECT_FALSE(Input::GetMouseButtonUp(1));
}

TEST_F(InputTest, TheFirstFingerDrivesTheMouseAsOnPhones) {
  InputInjector::TouchBegan(0, {10, 20});
  Step(1, kFrame);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(10, 20, 0));
  InputInjector::TouchBegan(1, {500, 500});  // a second finger does not move the mouse
  InputInjector::TouchMoved(0, {30, 40});
  Step(1, kFrame);
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(30, 40, 0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // Releases the mouse button although the second finger is still down, since only the first
  // finger drives it.
  InputInjector::TouchEnded(0);
  Step(1, kFrame);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  Input::set_simulateMouseWithTouches(false);
  Input::set_multiTouchEnabled(false);
  InputInjector::TouchEnded(1);
  // One frame reports the end of finger 1 and the next drops it, so the count below starts from no
  // touches.
  Step(2, kFrame);
  InputInjector::TouchBegan(5, {1, 1});
  InputInjector::TouchBegan(6, {2, 2});
  Step(1, kFrame);
  EXPECT_EQ(Input::touchCount(), 1);  // only the first finger without multi-touch
  // Finger 5 is down, but with the simulation switched off it no longer presses the button.
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, QuickTapsAtOnePlaceCount) {
  int counts[3] = {};
  for (int tap = 0; tap < 3; ++tap) {
    // The taps land 5 units apart, at x 200, 205 and 210, and start six frames or 0.1 seconds
    // apart. That is near and quick enough for the count to climb from 1 to 3.
    InputInjector::Tap(0, {200.0f + 5.0f * static_cast<float>(tap), 300});
    Step(1, kFrame);
    // Read right after the first step, while the touch is still reported.
    counts[tap] = Input::GetTouch(0).tapCount;
    Step(5, kFrame);
  }
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(counts[2], 3);
  // A full second passes, so the next tap counts as 1 again even though it lands where the first
  // one did.
  Step(60, kFrame);  // too late for a multi-tap
  InputInjector::Tap(0, {200, 300});
  Step(1, kFrame);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, BadRequestsAreSafe) {
  // With no touches the call still returns a default touch, and it logs an error that names the
  // index.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "GetTouch(0)"));
  EXPECT_FALSE(Input::GetMouseButton(7));
  // A move or an end for a finger that never began creates no touch.
  InputInjector::TouchMoved(9, {1, 1});  // never began
  InputInjector::TouchEnded(9);
  Step(2, kFrame);
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
