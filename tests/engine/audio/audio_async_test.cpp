/*
 * Starts clip loads and runs world frames until they finish, watching completion by polling
 * isDone, by the completed callback and by co_await in a routine. A finished request holds either
 * a clip and an empty error, or a null clip and an error naming the path. Waiting goes through
 * RunFramesUntil, because completion arrives with a later frame and not inside the call.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip_request.h"
#include "engine/audio/audio_test_util.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "support/engine_fixture.h"

namespace {
using audiotest::ClipPath;

// Exists only to give StartCoroutine a component to run on.
class RoutineHostComponent : public engine::Behaviour {
  ENGINE_OBJECT(RoutineHostComponent, engine::Behaviour)
};

class AudioAsyncTest : public testing_support::EngineTest {};

TEST_F(AudioAsyncTest, CompletesInALaterFrameWithTheClip) {
  Step();
  const int requestedIn = engine::Time::frameCount();
  auto request = engine::LoadAudioClipAsync(ClipPath("tone440_1s.mp3"));
  EXPECT_FALSE(request->isDone());  // never inside the call, however fast the worker is
  int completedIn = 0;
  // If the callback never ran, completedIn would stay 0 and fail the greater-than check below.
  request->completed += [&](engine::AsyncOperation&) { completedIn = engine::Time::frameCount(); };

  ASSERT_TRUE(audiotest::RunFramesUntil(*world, [&] { return request->isDone(); }));
  EXPECT_GT(completedIn, requestedIn);
  ASSERT_NE(request->clip(), nullptr) << request->error();
  EXPECT_EQ(request->clip()->samples(), 44100);
  EXPECT_EQ(request->clip()->name(), "tone440_1s");
  EXPECT_TRUE(request->error().empty());
}

TEST_F(AudioAsyncTest, MissingOrBrokenFilesCompleteWithAnError) {
  audiotest::WriteBytes(dataDir / "broken.ogg", "OggS and then nothing useful");
  for (std::string path : {(dataDir / "missing.wav").string(), (dataDir / "broken.ogg").string()}) {
    SCOPED_TRACE(path);
    log->Clear();
    auto request = engine::LoadAudioClipAsync(path);
    ASSERT_TRUE(audiotest::RunFramesUntil(*world, [&] { return request->isDone(); }));
    EXPECT_EQ(request->clip(), nullptr);
    EXPECT_NE(request->error().find(path), std::string::npos) << request->error();
    EXPECT_TRUE(log->Contains(engine::LogType::Error, path));
  }
}

TEST_F(AudioAsyncTest, RoutinesCanAwaitTheRequest) {
  auto* host = engine::GameObject::New("loader")->AddComponent<RoutineHostComponent>();
  std::string loadedName;
  bool finished = false;
  // The routine reads its captures through the lambda object after resuming, so load must outlive
  // it, as must loadedName and finished.
  auto load = [&]() -> engine::Routine {
    auto request = engine::LoadAudioClipAsync(ClipPath("stereo440_880_48k.ogg"));
    co_await request;
    // A failed load gives "none", so the test fails on the name and not on a null pointer.
    loadedName = request->clip() ? request->clip()->name() : "none";
    finished = true;
  };
  host->StartCoroutine(load());
  EXPECT_FALSE(finished);
  ASSERT_TRUE(audiotest::RunFramesUntil(*world, [&] { return finished; }));
  EXPECT_EQ(loadedName, "stereo440_880_48k");
}

}  // namespace
