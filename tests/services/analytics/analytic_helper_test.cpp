/*
 * Tests the event queues between the game and the analytics services. FireEvent picks the
 * services, adds default properties to the caller's dictionary and puts a record in each chosen
 * queue; each frame then sends at most one event per service. Firebase records also wait until its
 * component reports ready, and are dropped once it has failed. The tests look at the queues before
 * stepping frames and at the recording sinks afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app_state.h"
#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/time/wall_clock.h"
#include "run/core/game_core.h"
#include "services/analytics/analytics_queue_fixture.h"

namespace services_test {
namespace {

using ZelkGameLibs::AnalyticHelper;
using S = FireEventType;

TEST_F(AnalyticsQueueTest, ServicesListDecidesTheQueues) {
  struct Case {
    const char* label;
    std::vector<FireEventType> services;
    bool firebase, thinkingData, appsFlyer;
  };
  // ThinkingData is the fallback: an empty list and a value outside the known services both end
  // there, just as ShuShu does. Firebase and AppsFlyer get a record only when named or through
  // All.
  const Case cases[] = {
      {"firebase and appsflyer", {S::Firebase, S::Appflyers}, true, false, true},
      {"all", {S::All}, true, true, true},
      {"empty list", {}, false, true, false},
      {"shushu", {S::ShuShu}, false, true, false},
      {"unknown value", {static_cast<FireEventType>(9)}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RestartWorld();
    // Without a ready Firebase its record would stay queued, and the counts after the single frame
    // would not match.
    ReadyFirebase();
    auto properties = std::make_shared<ReportDictionary>(ReportDictionary{{"level", 3}});
    AnalyticHelper::FireEvent("evt", properties, c.services);
    EXPECT_EQ(AnalyticHelper::firebaseReportManager()->MessageQueue.size(), c.firebase ? 1u : 0u);
    EXPECT_EQ(AnalyticHelper::shushuReportManager()->MessageQueue.size(), c.thinkingData ? 1u : 0u);
    EXPECT_EQ(AnalyticHelper::appsFlyerReportManager()->MessageQueue.size(), c.appsFlyer ? 1u : 0u);
    if (c.firebase && c.appsFlyer) {
      // One dictionary object, shared by both queues and the caller.
      EXPECT_EQ(AnalyticHelper::firebaseReportManager()->MessageQueue.front().param, properties);
      // Comparing shared_ptrs compares addresses, so an equal copy would fail. It is done before
      // the frame, which takes the records off the queues.
      EXPECT_EQ(AnalyticHelper::appsFlyerReportManager()->MessageQueue.front().param, properties);
    }
    Frames(1);
    EXPECT_EQ(FirebaseNames().size(), c.firebase ? 1u : 0u);
    EXPECT_EQ(ThinkingDataNames().size(), c.thinkingData ? 1u : 0u);
    EXPECT_EQ(AppsFlyerNames().size(), c.appsFlyer ? 1u : 0u);
  }
}

TEST_F(AnalyticsQueueTest, OneRecordPerServicePerFrameInServiceOrder) {
  UseNotingSinks();
  ReadyFirebase();
  AnalyticHelper::FireEvent("a", nullptr, {S::All});
  AnalyticHelper::FireEvent("b", nullptr, {S::All});
  AnalyticHelper::AddUserSet("label",
                             std::make_shared<ReportDictionary>(ReportDictionary{{"k", 1}}));
  ClearJournal();
  Frames(1);
  // User sets have a queue of their own: one leaves in the same frame as an event, after
  // ThinkingData and before AppsFlyer.
  EXPECT_EQ(Noted(),
            (std::vector<std::string>{"firebase a", "thinkingdata a", "user_set", "appsflyer a"}));
  ClearJournal();
  Frames(1);
  EXPECT_EQ(Noted(), (std::vector<std::string>{"firebase b", "thinkingdata b", "appsflyer b"}));
  ClearJournal();
  // Extra frames show that a sent record is not sent again.
  Frames(3);
  EXPECT_TRUE(Noted().empty());
}

TEST_F(AnalyticsQueueTest, BurstSpreadsOverFramesInOrder) {
  std::vector<std::string> fired;
  for (int i = 0; i < 10; ++i) {
    fired.push_back("e" + std::to_string(i));
    // The empty service list routes each event to ThinkingData alone.
    AnalyticHelper::FireEvent(fired.back(), nullptr, {});
  }
  for (int frame = 1; frame <= 10; ++frame) {
    Frames(1);
    // Exactly one more record per frame: after frame 3 there are e0, e1 and e2. ASSERT stops at
    // the first frame that breaks this.
    ASSERT_EQ(ThinkingDataNames().size(), static_cast<size_t>(frame));
  }
  EXPECT_EQ(ThinkingDataNames(), fired);
}

TEST_F(AnalyticsQueueTest, FirebaseHoldsRecordsUntilReady) {
  // With hold set, the dependency check stays unanswered until the test calls Answer below.
  FirebaseSDKMgr* firebase = AddFirebase(/*hold=*/true);
  AnalyticHelper::FireEvent("first", nullptr, {S::Firebase, S::ShuShu});
  AnalyticHelper::FireEvent("second", nullptr, {S::Firebase});
  Frames(5);
  EXPECT_TRUE(FirebaseNames().empty());
  EXPECT_EQ(ThinkingDataNames(), std::vector<std::string>{"first"});  // the others do not wait
  EXPECT_EQ(AnalyticHelper::firebaseReportManager()->MessageQueue.size(), 2u);

  FirebasePlatform::Recorded().Answer(FirebaseDependencyStatus::Available);
  // The status changes inside Answer, without a frame; sending still waits for the next one.
  EXPECT_EQ(firebase->firebaseStatus.load(), FirebaseSDKMgr::FirebaseStatus::READY);
  Frames(1);
  EXPECT_EQ(FirebaseNames(), std::vector<std::string>{"first"});
  // A backlog gets no burst after the wait: it drains at one record per frame like other events.
  Frames(1);
  EXPECT_EQ(FirebaseNames(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(AnalyticsQueueTest, FirebaseNeverSendsWithoutItsComponentAndDropsAfterFailure) {
  // With no Firebase component the record is kept, not dropped. Only a failed check empties the
  // queue.
  AnalyticHelper::FireEvent("waits", nullptr, {S::Firebase});
  Frames(3);
  EXPECT_TRUE(FirebaseNames().empty());
  EXPECT_EQ(AnalyticHelper::firebaseReportManager()->MessageQueue.size(), 1u);

  // Scripted before the component is added, so that its dependency check meets this status.
  FirebasePlatform::Recorded().scriptedStatus = FirebaseDependencyStatus::UnavailableMissing;
  FirebaseSDKMgr* firebase = AddFirebase();
  Frames(3);
  EXPECT_EQ(firebase->firebaseStatus.load(), FirebaseSDKMgr::FirebaseStatus::FAILED);
  EXPECT_TRUE(log->Contains(engine::LogType::Error,
                            "Could not resolve all Firebase dependencies: UnavailableMissing"));
  // The waiting record is dropped, and so is every later one, with one log line in all.
  EXPECT_EQ(AnalyticHelper::firebaseReportManager()->MessageQueue.size(), 0u);
  for (int i = 0; i < 3; ++i) AnalyticHelper::FireEvent("later", nullptr, {S::Firebase, S::ShuShu});
  // This call bypasses the service list and queues for Firebase directly, and its record is
  // dropped as well.
  AnalyticHelper::QueueFirebaseEvent("revenue", nullptr);
  Frames(3);
  EXPECT_TRUE(FirebaseNames().empty());
  EXPECT_EQ(AnalyticHelper::firebaseReportManager()->MessageQueue.size(), 0u);
  int dropLines = 0;
  // Five records are dropped in this test: one waiting, three later and one revenue. The message
  // must still appear only once.
  for (const std::string& line : log->Messages(engine::LogType::Error))
    dropLines += line.find("Firebase records dropped") != std::string::npos;
  EXPECT_EQ(dropLines, 1);
  EXPECT_EQ(ThinkingDataNames(), (std::vector<std::string>{"later", "later", "later"}));
}

TEST_F(AnalyticsQueueTest, FirebaseParametersAreTypedByValueKind) {
  ReadyFirebase();
  auto properties =
      std::make_shared<ReportDictionary>(ReportDictionary{{"count", 1},
                                                          {"ratio", 0.5},
                                                          {"big", int64_t{5000000000}},
                                                          {"flag", true},
                                                          {"scale", 1.5f},
                                                          {"none", nullptr},
                                                          {"page", "Lobby"}});
  AnalyticHelper::FireEvent("typed", properties, {S::Firebase});
  AnalyticHelper::FireEvent("bare", nullptr, {S::Firebase});
  Frames(2);
  const auto& events = FirebaseAnalyticsSink::Recorded().events;
  ASSERT_EQ(events.size(), 2u);
  using V = std::variant<double, int64_t, std::string>;
  // Doubles and 64-bit integers keep their type; a plain int, a bool and a float become text, and
  // null becomes an empty string. Variant equality also compares the held type, so the text 0.5
  // would not pass for the number. The last entry is the default property that FireEvent adds.
  const std::vector<std::pair<std::string, V>> expected = {
      {"count", V(std::string("1"))},    {"ratio", V(0.5)},
      {"big", V(int64_t{5000000000})},   {"flag", V(std::string("true"))},
      {"scale", V(std::string("1.5"))},  {"none", V(std::string(""))},
      {"page", V(std::string("Lobby"))}, {"u", V(std::string("0"))}};
  ASSERT_EQ(events[0].parameters.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(events[0].parameters[i].name, expected[i].first);
    EXPECT_EQ(events[0].parameters[i].value, expected[i].second) << expected[i].first;
  }
  EXPECT_TRUE(events[0].withParameters);
  EXPECT_FALSE(events[1].withParameters);  // logged by name alone
}

TEST_F(AnalyticsQueueTest, DefaultPropertiesGoIntoTheCallersDictionary) {
  auto properties = std::make_shared<ReportDictionary>(ReportDictionary{{"level", 2}});
  AnalyticHelper::FireEvent("with", properties, {});
  // ASSERT, since the next line dereferences the result.
  ASSERT_NE(properties->Find("u"), nullptr);
  EXPECT_EQ(*properties->Find("u"), ReportValue(int32_t{0}));
  // The location property is added only once a current location is set.
  EXPECT_FALSE(properties->Contains("p"));

  AnalyticHelper::Instance()->mUseType = 1;
  AnalyticHelper::Instance()->currentLocation = "Lobby_Main";
  auto located = std::make_shared<ReportDictionary>();
  AnalyticHelper::FireEvent("located", located, {});
  // The location is lowercased, and the defaults are appended in the order u, then p.
  EXPECT_EQ(located->ToJson().dump(), R"({"u":1,"p":"lobby_main"})");

  AnalyticHelper::FireEvent("without", nullptr, {});
  Frames(3);
  const auto& events = ThinkingDataSink::Recorded().events;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].properties.dump(), R"({"level":2,"u":0})");
  EXPECT_TRUE(events[2].properties.is_null());  // no dictionary: no properties at all
}

TEST_F(AnalyticsQueueTest, JsonPropertiesBecomeTheRecordsDictionary) {
  ReadyFirebase();
  AnalyticHelper::FireEvent("gt_ad_show",
                            nlohmann::ordered_json{{"ad_type", "inter"}, {"value", 2.25}},
                            {S::Firebase, S::Appflyers});
  // A null json acts like a missing dictionary: not even the default u is added, so the values
  // arrive empty.
  AnalyticHelper::FireEvent("af_install", nlohmann::ordered_json(), {S::Appflyers});
  Frames(2);
  const auto& firebase = FirebaseAnalyticsSink::Recorded().events;
  ASSERT_EQ(firebase.size(), 1u);
  // Two given properties plus the default u.
  ASSERT_EQ(firebase[0].parameters.size(), 3u);
  EXPECT_EQ(firebase[0].parameters[1].value, (std::variant<double, int64_t, std::string>(2.25)));
  const auto& appsFlyer = AppsFlyerSink::Recorded().events;
  ASSERT_EQ(appsFlyer.size(), 2u);
  // AppsFlyer values are all text, so 2.25 arrives as a string here, while Firebase received it as
  // a double.
  EXPECT_EQ(appsFlyer[0].values,
            (AppsFlyerValues{{"ad_type", "inter"}, {"value", "2.25"}, {"u", "0"}}));
  EXPECT_TRUE(appsFlyer[1].values.empty());
}

TEST_F(AnalyticsQueueTest, AppsFlyerTrackLineOnlyInDebugBuilds) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    RestartWorld();
    // Set after the restart and before the core starts, because the flag is read during start-up.
    engine::App().isDevelopmentBuild = debug;
    auto* core =
        engine::GameObject::New("Core")->AddComponent<GameCore>();  // its start-up reads the flag
    core->StartCoroutine(core->Init_GameCore());
    auto properties =
        std::make_shared<ReportDictionary>(ReportDictionary{{"page", "Lobby"}, {"none", nullptr}});
    AnalyticHelper::FireEvent("adv_show_success", properties, {S::Appflyers});
    Frames(1);
    // The line must be present in the debug pass and absent in the other. A null value prints as
    // nothing after its colon.
    EXPECT_EQ(log->Contains("appsflyer track: adv_show_success{page:Lobby}{none:}{u:0}"), debug);
  }
}

TEST_F(AnalyticsQueueTest, UserSetsNeedTheQueuesToExist) {
  // Unlike FireEvent, which other tests call with no preparation, AddUserSet does not create the
  // queues. This set is lost with an error line and is missing from the two counted below.
  AnalyticHelper::AddUserSet("early",
                             std::make_shared<ReportDictionary>(ReportDictionary{{"k", 1}}));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Shushu未初始化"));
  AnalyticHelper::Instance();
  AnalyticHelper::AddUserSet("late",
                             std::make_shared<ReportDictionary>(ReportDictionary{{"k", 2}}));
  // A null dictionary is sent as an empty object, whereas an event without one has null
  // properties.
  AnalyticHelper::AddUserSet("empty", nullptr);
  Frames(3);
  const auto& sets = ThinkingDataSink::Recorded().userSets;
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].properties.dump(), R"({"k":2})");  // the label is not sent
  EXPECT_EQ(sets[1].properties.dump(), "{}");
}

TEST_F(AnalyticsQueueTest, SuperPropertiesAreQueuedButNotSent) {
  AnalyticHelper::Instance();
  engine::App().deviceModel = "Pixel 7";
  engine::App().version = "2.3.4";
  engine::App().systemMemorySize = 6144;
  // The first pass finds no saved mark and reports a first start; it writes 0, so the second pass
  // reports false.
  for (bool firstStart : {true, false}) {
    AnalyticHelper::InitUserProperty("B");
    // The fallback is 1, so a 0 can only come from a written key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AnalyticHelper::kFirstStartPref, 1), 0);
    // No frame runs inside the loop, so the newest record is still at the back of the queue.
    const ReportData& record = AnalyticHelper::shushuReportManager()->UserPropertyQueue.back();
    ASSERT_TRUE(record.param);
    EXPECT_EQ(
        record.param->ToJson().dump(),
        std::string(R"({"is_phone":"Phone","brand":"Pixel 7","app_vision":"2.3.4","ram":6144,)") +
            R"("ab_test":"B","is_firstStart":)" + (firstStart ? "true" : "false") +
            R"(,"#country":"test_country"})");
  }
  // Three frames would have sent queued events or user sets; records in this queue reach neither
  // list.
  Frames(3);
  EXPECT_TRUE(ThinkingDataSink::Recorded().userSets.empty());
  EXPECT_TRUE(ThinkingDataSink::Recorded().events.empty());
}

TEST_F(AnalyticsQueueTest, OfferedEventsGoToThinkingData) {
  // The five arguments become page, event_situation, ads_type, ads_id and actor_id in that order,
  // followed by the default u.
  AnalyticHelper::AdsClick("Lobby", "revive", "adv", "unit-1", "hero_3");
  AnalyticHelper::GameFinish(std::make_shared<ReportDictionary>(ReportDictionary{{"score", 10}}));
  Frames(2);
  const auto& events = ThinkingDataSink::Recorded().events;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "ads_click");
  EXPECT_EQ(
      events[0].properties.dump(),
      R"({"page":"Lobby","event_situation":"revive","ads_type":"adv","ads_id":"unit-1","actor_id":"hero_3","u":0})");
  EXPECT_EQ(events[1].name, "game_finish");
}

TEST_F(AnalyticsQueueTest, UserTypeFromTheSavedDay) {
  engine::WallClock::SetStart(engine::DateTime{2024, 2, 1, 10, 0, 0, 0});
  AnalyticHelper* helper = AnalyticHelper::Instance();
  // With no saved day the type is 0 and the day of the year is saved: 31 + 1 = 32 for 1 February.
  helper->Initialize();
  EXPECT_EQ(helper->mUseType, 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AnalyticHelper::kUserTypePref), 32);
  helper->Initialize();
  // The clock has not moved, so it is the saved day being there that turns the type to 1, not a
  // change of date.
  EXPECT_EQ(helper->mUseType, 1);
}

TEST_F(AnalyticsQueueTest, ActivityTimeRenewsOnlyAfterALongPause) {
  engine::WallClock::SetStart(engine::DateTime{2024, 5, 1, 8, 0, 0, 0});
  AnalyticHelper* helper = AnalyticHelper::Instance();
  Frames(1);
  engine::Application::ReportPause(true);
  // The pause report needs a frame to reach the helper, which then notes the time.
  Frames(1);
  ASSERT_TRUE(helper->lastActiveTime);
  // Copied by value, so that a later renewal cannot change what it is compared with.
  const engine::DateTime paused = *helper->lastActiveTime;

  // Ten minutes in one-second steps, short enough for the return to leave the noted time alone.
  RunFor(10 * 60, 1.0);
  engine::Application::ReportPause(false);
  Frames(1);
  EXPECT_EQ(*helper->lastActiveTime, paused);  // back within the session

  engine::Application::ReportPause(true);
  Frames(1);
  const engine::DateTime pausedAgain = *helper->lastActiveTime;
  // 31 minutes is past the limit, so the return itself moves the time on. The value is read again
  // after the second pause, which keeps that pause from being taken for the renewal.
  RunFor(31 * 60, 1.0);
  engine::Application::ReportPause(false);
  Frames(1);
  EXPECT_GT(*helper->lastActiveTime, pausedAgain);
}

}  // namespace
}  // namespace services_test
