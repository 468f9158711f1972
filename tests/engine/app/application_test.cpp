/*
 * Drives a world through shutdown, pause and focus reports and a quit request, and checks what a
 * component and the static application state show at each point. QuitWatcher writes its callbacks
 * into a journal, and the tests compare the whole journal in order, so a callback that is missing,
 * doubled or out of place fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/app/app_state.h"
#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"
#include "support/journal.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing_support::Note;

// Notes what it sees of the application while the world shuts down.
class QuitWatcher : public Behaviour {
  ENGINE_OBJECT(QuitWatcher, Behaviour)
  void OnApplicationQuit() override { Note(std::string("quit playing=") + Playing()); }
  void OnDisable() override { Note(std::string("disable playing=") + Playing()); }
  void OnDestroy() override {
    // The world is already going down at this point, so New has to return null here and log an
    // error with the object's name.
    GameObject* late = GameObject::New("TooLate");
    Note(std::string("destroy created=") + (late ? "yes" : "no"));
  }
  void OnApplicationPause(bool paused) override { Note(paused ? "paused" : "resumed"); }
  void OnApplicationFocus(bool focused) override { Note(focused ? "focus" : "blur"); }

 private:
  static const char* Playing() { return Application::isPlaying() ? "yes" : "no"; }
};

class ApplicationTest : public testing_support::EngineTest {};

TEST_F(ApplicationTest, ShutdownStopsPlayingAndRefusesNewObjects) {
  GameObject::New("W")->AddComponent<QuitWatcher>();
  Step();
  EXPECT_TRUE(Application::isPlaying());
  world->Shutdown();
  EXPECT_FALSE(Application::isPlaying());
  // Playing turns off between the two callbacks: it is still on in OnApplicationQuit and already
  // off in OnDisable.
  EXPECT_THAT(Noted(), ElementsAre("quit playing=yes", "disable playing=no", "destroy created=no"));
  EXPECT_TRUE(log->Contains(LogType::Error, "TooLate"));
  EXPECT_EQ(GameObject::New("After"), nullptr);
  EXPECT_EQ(world->LiveObjectCount(), 0u);
  Step();  // a world that has shut down runs no frames
  // The one Step before the shutdown is the only frame counted.
  EXPECT_EQ(world->time().frameCount, 1);
}

TEST_F(ApplicationTest, PauseAndFocusReportsArriveAtTheNextFrameOnce) {
  GameObject::New("W")->AddComponent<QuitWatcher>();
  bool focusEvent = true;
  Application::focusChanged() += [&](bool f) { focusEvent = f; };
  Application::ReportFocus(false);
  Application::ReportPause(true);
  EXPECT_TRUE(Noted().empty());
  Step();
  Application::ReportPause(true);  // no change, no call
  Step();
  Application::ReportPause(false);
  Application::ReportFocus(true);
  Step();
  // Within a frame the focus call comes before the pause call, whatever the order of the reports:
  // the last frame notes "focus" first although the pause was reported first. The second
  // ReportPause(true) adds no entry.
  EXPECT_THAT(Noted(), ElementsAre("blur", "paused", "focus", "resumed"));
  EXPECT_TRUE(focusEvent);
  EXPECT_TRUE(Application::isFocused());
}

TEST_F(ApplicationTest, DeviceSettingsAreSettableAndQuitIsARequest) {
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_TRUE(Application::isMobilePlatform());
  Application::set_platform(RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(Application::isMobilePlatform());
  EXPECT_EQ(Application::persistentDataPath(), dataDir.string());
  Screen::SetResolution(720, 0);
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1) << "a zero size is refused";
  Application::Quit(3);
  EXPECT_TRUE(App().quitRequested);
  EXPECT_EQ(App().quitExitCode, 3);
  EXPECT_TRUE(Application::isPlaying()) << "quitting is up to the driver";
}

}  // namespace
}  // namespace engine
