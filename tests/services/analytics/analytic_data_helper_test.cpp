/*
 * Tests the analytics front over whole launches of the app: the events and user properties of a
 * start, the tracking switch, attribution, play time and the journal file. Launch sets the clock
 * and the first-game flag, adds the component and steps one frame; the tests then step frames
 * until the queued records have reached the recording sinks. RestartWorld ends one launch and
 * clears the way for the next, while PlayerPrefs carry over, which is how a second launch knows
 * about the first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/time/wall_clock.h"
#include "run/flow/h_game_manager.h"
#include "services/analytics/analytic_data_helper.h"
#include "services/analytics/analytics_journal.h"
#include "services/analytics/apps_flyer_sink.h"
#include "services/analytics/data_manager.h"
#include "services/analytics/session_events.h"
#include "services/analytics/thinking_data_sink.h"
#include "support/analytics_probe.h"
#include "support/engine_fixture.h"

namespace services_test {
namespace {

using Names = std::vector<std::string>;
using json = nlohmann::ordered_json;

class AnalyticFrontTest : public testing_support::EngineTest {
 protected:
  // An eighth of a second is exact in binary, so sums of frames can be compared as doubles without
  // rounding error.
  static constexpr double kDt = 0.125;

  // One launch of the app: the start-up decides the first game from "user_type" as the boot
  // does, then the front wakes and starts on the next frame.
  AnalyticDataHelper* Launch(const engine::DateTime& wallClock) {
    // The clock and the first-game flag have to be in place before the component is added, because
    // the front wakes at that point.
    engine::WallClock::SetStart(wallClock);
    ::DataManager::set_FirstGame(engine::PlayerPrefs::GetInt("user_type", 0) <= 0);
    auto* front = engine::GameObject::New("Analytics")->AddComponent<AnalyticDataHelper>();
    Step(1, kDt);
    return front;
  }
  void Frames(int n) { Step(n, kDt); }
  // Runs until every queued ThinkingData record has gone out.
  void Drain() { Frames(20); }

  static Names Sent() {
    Names names;
    for (const ThinkingDataRecord& r : ThinkingDataSink::Recorded().events) names.push_back(r.name);
    return names;
  }
  static json SentOf(const std::string& name) {
    // A later record of the same name overwrites an earlier one, so the last one sent is returned.
    // With no match the result is a null json.
    json found;
    for (const ThinkingDataRecord& r : ThinkingDataSink::Recorded().events)
      if (r.name == name) found = r.properties;
    return found;
  }
  // Seconds of play carried by each close event, in the order the events were sent.
  static std::vector<double> CloseSpans() {
    std::vector<double> spans;
    for (const ThinkingDataRecord& r : ThinkingDataSink::Recorded().events)
      if (r.name == session_events::kCloseEvent)
        spans.push_back(r.properties[session_events::kCloseDurationKey].get<double>());
    return spans;
  }
};

TEST_F(AnalyticFrontTest, FirstGameEventsOnlyOnTheFirstStartWithTrackingOn) {
  struct Case {
    const char* label;
    int savedSwitch;  // -1: absent, the front's default (on) decides
    Names firstLaunch, secondLaunch;
    bool installTimeOnFirst;
  };
  const Case cases[] = {
      {"tracking on",
       -1,
       {"device_active", "game_start", "app_open"},
       {"game_start", "app_open"},
       true},
      {"tracking off", 0, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Prefs outlive the world. Without this, the user_type of 61 saved by the first case would
    // make the second start as a returning player.
    engine::PlayerPrefs::DeleteAll();
    if (c.savedSwitch >= 0)
      engine::PlayerPrefs::SetInt(AnalyticDataHelper::kSwitchPref, c.savedSwitch);
    RestartWorld();
    Launch({2026, 3, 1, 10, 0, 0});
    Drain();
    EXPECT_EQ(Sent(), c.firstLaunch);
    const json users = testing_support::TrackedUserProperties();
    EXPECT_EQ(users.contains("first_install_time_3"), c.installTimeOnFirst);
    if (c.installTimeOnFirst) {
      EXPECT_EQ(users["first_install_time_3"], "2026-03-01 10:00:00");
      // The front starts at the end of the first frame, 0.125 s in.
      EXPECT_EQ(users["last_game_start_time"], "2026-03-01 10\uFF1A00\uFF1A00\uFF1A1250");
      // 31 + 28 + 1 = 60, and the saved value is one higher. Being above 0, it makes the next
      // Launch set the first-game flag to false.
      EXPECT_EQ(engine::PlayerPrefs::GetInt("user_type"), 61);  // 1 March is day 60
      EXPECT_EQ(SentOf("app_open"), (json{{"is_resume", false}, {"u", 0}}));
    } else {
      // Nothing marks the start: every launch stays a first game.
      EXPECT_FALSE(engine::PlayerPrefs::HasKey("user_type"));
    }

    // The second launch keeps the prefs, so only the saved user_type can take device_active and
    // the install time away.
    RestartWorld();
    Launch({2026, 3, 2, 9, 0, 0});
    Drain();
    EXPECT_EQ(Sent(), c.secondLaunch);
    EXPECT_FALSE(testing_support::TrackedUserProperties().contains("first_install_time_3"));
  }
}

TEST_F(AnalyticFrontTest, SuperPropertiesCarryTheABChannelAndTheFirstGame) {
  // Index 1 gives the letter B. It is set before Launch because the channel is already built when
  // Launch returns.
  HGameManager::set_ABTestIndex(1);
  AnalyticDataHelper* front = Launch({2026, 3, 1, 10, 0, 0});
  const std::string channel = "B_" + engine::Application::version();
  EXPECT_EQ(front->Channel, channel);
  const ThinkingDataRecorder& td = ThinkingDataSink::Recorded();
  EXPECT_EQ(td.superProperties["ab_test"], channel);
  EXPECT_EQ(td.superProperties["is_firstStart"], true);
  EXPECT_EQ(td.superProperties["#country"], "test_country");
  EXPECT_TRUE(td.autoTrack);
  EXPECT_EQ(td.appId, "7b2c9e04f1a86d3b5c0e7f92a4d61b08");
  // rfind with position 0 matches at the start only, so this is a prefix test.
  EXPECT_EQ(td.serverUrl.rfind("https://", 0), 0u);
}

TEST_F(AnalyticFrontTest, AttributionWaitsForTheConversionData) {
  // Held before Launch, so that the SDK starts and reports af_install while no conversion data has
  // arrived.
  AppsFlyerSink::Recorded().holdConversion = true;
  Launch({2026, 3, 1, 10, 0, 0});
  Drain();
  const AppsFlyerRecorder& af = AppsFlyerSink::Recorded();
  EXPECT_TRUE(af.started);
  EXPECT_EQ(af.additionalData.at("ta_distinct_id"), ThinkingDataSink::Recorded().GetDistinctId());
  ASSERT_EQ(af.events.size(), 1u);
  EXPECT_EQ(af.events[0].name, "af_install");
  EXPECT_FALSE(testing_support::TrackedUserProperties().contains("af_media_source"));

  // Once the hold is lifted the attribution arrives while frames run, with no new launch.
  AppsFlyerSink::Recorded().holdConversion = false;
  Drain();
  const json users = testing_support::TrackedUserProperties();
  EXPECT_EQ(users["af_ad_status"], "Organic");
  EXPECT_EQ(users["af_media_source"], "organic");
}

// The offered second start repeats the wake one step a frame: the switch's default is written on
// the first frame, and ThinkingData's tracking follows the switch only once the read step ran.
TEST_F(AnalyticFrontTest, InitOneRepeatsTheWakeOneStepAFrame) {
  AnalyticDataHelper* front = Launch({2026, 3, 1, 10, 0, 0});
  ASSERT_TRUE(AnalyticDataHelper::OpenTrack());
  // With the key gone and the default turned to off, each repeated step shows as a change from the
  // on state left by Launch.
  engine::PlayerPrefs::DeleteKey(AnalyticDataHelper::kSwitchPref);
  front->DefaultOpen = false;
  engine::Coroutine again = front->StartCoroutine(front->Init_1());
  // The first step runs inside StartCoroutine, before a frame passes. The fallback -1 tells a
  // missing key from a written 0.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AnalyticDataHelper::kSwitchPref, -1), 0);
  EXPECT_TRUE(AnalyticDataHelper::OpenTrack());
  Frames(1);
  EXPECT_FALSE(AnalyticDataHelper::OpenTrack());
  EXPECT_TRUE(ThinkingDataSink::Recorded().trackingEnabled);
  // Four frames in, the sink has followed the switch but the coroutine still has work; it is done
  // by the sixth.
  Frames(3);
  EXPECT_FALSE(ThinkingDataSink::Recorded().trackingEnabled);
  EXPECT_FALSE(again.IsDone());
  Frames(2);
  EXPECT_TRUE(again.IsDone());
}

// A pause report reaches the front at the start of the next frame, one frame (0.125 s) after it
// was made.
TEST_F(AnalyticFrontTest, PlayTimeAddsUpAcrossStartBackgroundAndQuit) {
  Launch({2026, 3, 1, 10, 0, 0});
  Frames(240);  // 30 s of play
  // The front started at the end of the launch frame. 240 frames make 30 s and the report takes
  // one more to arrive, hence 30.125.
  engine::Application::ReportPause(true);
  Frames(800);  // 100 s in the background count for nothing
  engine::Application::ReportPause(false);
  Frames(160);  // 20 s of play
  // 160 + 20 frames are 22.5 s. The return report used up one of them before counting resumed,
  // which leaves 22.375.
  Drain();      // 2.5 s more
  EXPECT_EQ(CloseSpans(), (std::vector<double>{30.125}));
  Names opens;
  for (const ThinkingDataRecord& r : ThinkingDataSink::Recorded().events)
    if (r.name == "app_open") opens.push_back(r.properties["is_resume"].dump());
  EXPECT_EQ(opens, (Names{"false", "true"}));
  EXPECT_EQ(AnalyticDataHelper::GetDouble("total_game_time"), 30.125);

  RestartWorld();  // quitting records the stretch since the return: 22.375 s
  EXPECT_DOUBLE_EQ(AnalyticDataHelper::GetDouble("total_game_time"), 52.5);
  Launch({2026, 3, 1, 12, 0, 0});
  // 80 frames are 10 s, plus one for the pause report: 52.5 + 10.125 = 62.625.
  Frames(80);
  engine::Application::ReportPause(true);
  Drain();
  EXPECT_DOUBLE_EQ(AnalyticDataHelper::GetDouble("total_game_time"), 62.625);
  EXPECT_DOUBLE_EQ(testing_support::TrackedUserProperties()["total_game_time"].get<double>(),
                   62.625);
}

TEST_F(AnalyticFrontTest, UnreadablePlayTimeStartsAgainFromZero) {
  engine::PlayerPrefs::SetString("total_game_time", "not a number");
  Launch({2026, 3, 1, 10, 0, 0});
  Frames(8);
  engine::Application::ReportPause(true);
  // One frame is enough, since the pref is written as the pause arrives. 8 + 1 frames make 1.125
  // s, with nothing added for the unreadable text.
  Frames(1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("total_game_time"), "1.125");
}

TEST_F(AnalyticFrontTest, EnterGameSuccessOncePerProcess) {
  Launch({2026, 3, 1, 10, 0, 0});
  // Drops the start-up events, so that the lists below hold the reports of this test alone.
  testing_support::ClearTracked();
  AnalyticDataHelper::SetEnterGameSuccess("UI_GameLobby");
  AnalyticDataHelper::SetEnterGameSuccess("UI_GameLobby");
  Drain();
  EXPECT_EQ(Sent(), Names{"enter_game_success"});
  EXPECT_EQ(SentOf("enter_game_success")["page"], "UI_GameLobby");

  // The once-only mark does not survive a restart, unlike the prefs, so the new process reports
  // the event again.
  RestartWorld();
  Launch({2026, 3, 1, 11, 0, 0});
  testing_support::ClearTracked();
  AnalyticDataHelper::SetEnterGameSuccess("UI_GameLobby");
  Drain();
  EXPECT_EQ(Sent(), Names{"enter_game_success"});
}

// The start-up reports its first events before the SDK root carrying the front exists.
TEST_F(AnalyticFrontTest, EventsReportedBeforeTheFrontWokeGoOutWhenItWakesWithTrackingOn) {
  struct Case {
    const char* label;
    int savedSwitch;
    Names sent;
  };
  const Case cases[] = {
      {"tracking on", 1, {"game_Init", "abTestError", "game_start", "app_open"}},
      {"tracking off", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt(AnalyticDataHelper::kSwitchPref, c.savedSwitch);
    // A value above 0 also keeps device_active out of the expected list.
    engine::PlayerPrefs::SetInt("user_type", 5);  // not the first game
    RestartWorld();
    // No front exists yet, so both reports are held. They go out ahead of game_start, in the order
    // they were made.
    AnalyticDataHelper::Track(Event_DataType::game_Init, {{"step", 1}});
    AnalyticDataHelper::Track("abTestError", {{"why", "none"}});
    Launch({2026, 3, 1, 10, 0, 0});
    Drain();
    EXPECT_EQ(Sent(), c.sent);
    if (!c.sent.empty()) {
      EXPECT_EQ(SentOf("game_Init")["step"], 1);
    }

    // Once awake, the switch alone decides: nothing more is held.
    AnalyticDataHelper::OpenTrack(false);
    // Reported while the switch is off and the front is awake, so it is dropped. Turning the
    // switch on again does not bring it back.
    AnalyticDataHelper::Track(Event_DataType::game_Init, {});
    AnalyticDataHelper::OpenTrack(true);
    testing_support::ClearTracked();
    Drain();
    EXPECT_EQ(Sent(), Names{});
  }
}

TEST_F(AnalyticFrontTest, WhatLeavesTheDeviceIsJournalledOneObjectALine) {
  Launch({2026, 3, 1, 10, 0, 0});
  AnalyticDataHelper::SetLastLevel(4);
  Drain();
  // The world is still running here, so the journal lines must already be on disk and not wait for
  // the app to quit.
  std::ifstream in(dataDir / kAnalyticsJournalFile);
  std::string line;
  Names calls;
  while (std::getline(in, line)) {
    const json record = json::parse(line);  // throws on a line that is not one object
    ASSERT_TRUE(record.is_object());
    // The name is added only where the record has one; calls such as start or user_set carry none.
    calls.push_back(record["service"].get<std::string>() + " " + record["call"].get<std::string>() +
                    (record.contains("name") ? " " + record["name"].get<std::string>() : ""));
  }
  // The three tracked events alternate with the first three user_set calls, and the fourth
  // user_set goes alone once no event is left.
  EXPECT_EQ(
      calls,
      (Names{"thinkingdata calibrate_time", "thinkingdata super_properties", "appsflyer start",
             "appsflyer event af_install", "thinkingdata track device_active",
             "thinkingdata user_set", "thinkingdata track game_start", "thinkingdata user_set",
             "thinkingdata track app_open", "thinkingdata user_set", "thinkingdata user_set"}));
}

}  // namespace
}  // namespace services_test
