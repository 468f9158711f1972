/*
 * Checks the tracking front and the SDK helpers against a simulated world. The analytics tests
 * wake the front with a saved switch, call its static methods, and compare the recorded events,
 * user properties and PlayerPrefs, since the switch gates the records and the saved counters
 * alike. The SDK tests restart the world per case because platform and settings are taken up early
 * in a run, and must therefore be set before the first call that uses them.
 */
#include <gtest/gtest.h>

#include <system_error>

#include "engine/app/app_state.h"
#include "engine/app/player_prefs.h"
#include "engine/scene/game_object.h"
#include "framework/core/utils.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "services/ads/zelk_data_manager.h"
#include "services/analytics/analytic_data_helper.h"
#include "services/sdk/platform_call_mgr.h"
#include "services/sdk/zelk_sdk_controller.h"
#include "support/analytics_probe.h"
#include "support/engine_fixture.h"

namespace {
class AnalyticsTest : public testing_support::EngineTest {
 protected:
  // The front wakes with the saved switch; absent, DefaultOpen decides.
  void Front(int savedSwitch) {
    // A negative argument leaves the key absent. The write comes before AddComponent because the
    // component reads the switch as it wakes.
    if (savedSwitch >= 0) engine::PlayerPrefs::SetInt(AnalyticDataHelper::kSwitchPref, savedSwitch);
    engine::GameObject::New("Analytics")->AddComponent<AnalyticDataHelper>();
  }
};

TEST_F(AnalyticsTest, TrackingOffRecordsNothing) {
  Front(0);
  AnalyticDataHelper::Track(Event_DataType::game_play);
  AnalyticDataHelper::LogError("x");
  EXPECT_TRUE(testing_support::TrackedEvents().empty());
}

TEST_F(AnalyticsTest, UserPropertiesFollowTheTrackingSwitch) {
  Front(0);
  AnalyticDataHelper::SetAddInt(UserProperty::total_song, 1);
  AnalyticDataHelper::SetLastSong("Song_A");
  AnalyticDataHelper::SetLastLevel(3);
  EXPECT_TRUE(testing_support::TrackedUserProperties().empty());
  // The -1 default shows that the key was never written: with tracking off the counter itself does
  // not move, so the total below is 2 + 3 = 5 and not 6.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("total_song", -1), -1);

  AnalyticDataHelper::OpenTrack(true);
  // Running totals are read back from PlayerPrefs, so a value planted here becomes the base of the
  // next addition. 2147483600 + 100 would pass the int limit by 53, and the sum is held at
  // 2147483647 instead of wrapping to a negative number.
  engine::PlayerPrefs::SetInt("total_star", 2147483600);
  AnalyticDataHelper::SetAddInt(UserProperty::total_song, 2);
  AnalyticDataHelper::SetAddInt(UserProperty::total_song, 3);
  AnalyticDataHelper::SetAddInt(UserProperty::total_star, 100);  // stays at the int limit
  AnalyticDataHelper::SetLastSong("Song_A");
  AnalyticDataHelper::SetLastLevel(3);
  // The dump lists properties in the order they were first set, so reordering the calls above
  // changes the expected text.
  EXPECT_EQ(testing_support::TrackedUserProperties().dump(),
            R"({"total_song":5,"total_star":2147483647,"last_Song_id":"Song_A","last_Level":3})");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("total_song"), 5);
}

TEST_F(AnalyticsTest, AbsentSwitchTakesTheDefault) {
  Front(-1);
  EXPECT_TRUE(AnalyticDataHelper::OpenTrack());
  // Taking the default also saves it, so later launches find an explicit switch.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AnalyticDataHelper::kSwitchPref), 1);
}

// An error can be reported before any GameCore exists. The level is then still known, because
// HGameManager holds it apart from the core, and the song name is replaced by a fixed text.
TEST_F(AnalyticsTest, CommonErrorBeforeAndAfterTheRunCore) {
  Front(1);
  HGameManager::set_currentLevel(7);
  AnalyticDataHelper::LogError("Disk full In Download");
  ASSERT_EQ(testing_support::TrackedEvents().size(), 1u);
  const testing_support::TrackedRecord before = testing_support::TrackedEvents()[0];
  EXPECT_EQ(before.name, "commonerror");
  EXPECT_EQ(
      before.properties.dump(),
      R"({"ErrorMessage":"Disk full In Download","CurrentAudioItem":"AuidoItem is Null","Level":7,"u":0})");
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);  // not a debug build

  // In a development build LogError writes to the engine log as well as tracking the event.
  engine::App().isDevelopmentBuild = true;
  auto* core = engine::GameObject::New("Core")->AddComponent<GameCore>();
  auto init = core->Init_GameCore();
  core->StartCoroutine(std::move(init));
  core->SetCurrentAudioItem("Song_A");
  AnalyticDataHelper::LogError("boom");
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "boom"));
  EXPECT_EQ(testing_support::TrackedEvents().back().properties["CurrentAudioItem"], "Song_A");
}

// An exception carrying the no-space error code leaves no event, while other exceptions are
// tracked with their what() text. This concerns LogException only: the test above shows LogError
// recording a message about a full disk.
TEST_F(AnalyticsTest, LogExceptionDropsFullDisks) {
  Front(1);
  AnalyticDataHelper::LogException(
      std::system_error(std::make_error_code(std::errc::no_space_on_device)));
  EXPECT_TRUE(testing_support::TrackedEvents().empty());
  AnalyticDataHelper::LogException(std::runtime_error("save failed"));
  ASSERT_EQ(testing_support::TrackedEvents().size(), 1u);
  EXPECT_EQ(testing_support::TrackedEvents()[0].properties["ErrorMessage"], "save failed");
}

class SdkTest : public testing_support::EngineTest {};

TEST_F(SdkTest, CountryCodeByPlatform) {
  struct Case {
    engine::RuntimePlatform platform;
    std::string locale, code;
  };
  // Only Android passes the locale's country on, even when it is empty. The iPhone player gives an
  // empty code although a locale is set, and the Linux player gives the text "Error".
  const Case cases[] = {{engine::RuntimePlatform::Android, "DE", "DE"},
                        {engine::RuntimePlatform::Android, "", ""},
                        {engine::RuntimePlatform::IPhonePlayer, "DE", ""},
                        {engine::RuntimePlatform::LinuxPlayer, "DE", "Error"}};
  for (const Case& c : cases) {
    RestartWorld();  // the platform call is chosen once per run
    engine::App().platform = c.platform;
    engine::App().localeCountry = c.locale;
    EXPECT_EQ(ZelkGameLibs::Utils::GetCountryCode(), c.code);
  }
}

TEST_F(SdkTest, OpenAdWaitTimeOnlyWithAppOpenAds) {
  for (bool useOpenAd : {false, true}) {
    RestartWorld();
    // The controller must not wake before its settings are assigned, so Awake is suspended while
    // both are made.
    world->SuspendAwake();
    auto* controller = engine::GameObject::New("SDK")->AddComponent<ZelkSdkController>();
    auto* settings = world->CreateObject<ZelkSDKSettings>();
    settings->useOpenAd = useOpenAd;
    controller->settings = settings;
    world->ResumeAwake();
    engine::DateTime before = ZelkGameLibs::DataManager::LastOpenAdTime();
    ZelkGameLibs::Utils::SetOpenAdWaitTime(30, true);
    engine::DateTime after = ZelkGameLibs::DataManager::LastOpenAdTime();
    // 30 seconds are 30000 ms. With app-open ads the stored time must move forward by at least
    // that much; without them it must move by less, and no debug line may appear.
    EXPECT_EQ(after.ToUnixMillis() - before.ToUnixMillis() >= 30000, useOpenAd);
    EXPECT_EQ(log->Contains("[DEBUG]--[SetOpenAdWaitTime]30"), useOpenAd);
  }
}

}  // namespace
