/*
 * Exercises the daily reminders from scheduling to the tap that opens the app. The start-up
 * routine clears what was scheduled, registers two channels and schedules one repeating
 * notification for each that has both texts. Once it has ended, the manager looks about once a
 * second for the notification that opened the app and records it by id, so the same tap is not
 * recorded twice. Texts and the clock therefore have to be set before Start, and the frame length
 * matters to the timer checks.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/platform/local_notifications.h"
#include "engine/scene/game_object.h"
#include "engine/time/wall_clock.h"
#include "run/flow/h_game_manager.h"
#include "services/notifications/local_notification_manager.h"
#include "support/engine_fixture.h"

namespace services_test {
namespace {

using engine::DateTime;
using engine::LocalNotifications;

class LocalNotificationTest : public testing_support::EngineTest {
 protected:
  // Eight frames make exactly one second, and 0.125 has no rounding error in binary, so the timer
  // limits can be tested to the frame.
  static constexpr double kDt = 0.125;

  void Texts(std::map<std::string, std::string> keys) {
    HGameManager::SetLocalizationTables(std::move(keys), {});
  }

  // Runs the start-up routine to its end.
  LocalNotificationManager* Start() {
    LocalNotificationManager* manager = LocalNotificationManager::Instance();
    engine::Coroutine run = manager->StartCoroutine(manager->Init());
    // The frame limit turns a routine that never ends into a failed check instead of a hanging
    // test.
    for (int i = 0; i < 10 && !run.IsDone(); ++i) Step(1, kDt);
    EXPECT_TRUE(run.IsDone());
    return manager;
  }

  static const std::map<std::string, std::string> kAllTexts;
};

// Keys are the time part of the channel id plus _Title or _Info, so Quorin_12_30 takes the 12_30
// pair.
const std::map<std::string, std::string> LocalNotificationTest::kAllTexts = {
    {"12_30_Title", "Lunch run"},
    {"12_30_Info", "Your songs are waiting"},
    {"19_00_Title", "Evening run"},
    {"19_00_Info", "One more song?"}};

TEST_F(LocalNotificationTest, FireTimeOfEachChannel) {
  struct Case {
    const char* channel;
    DateTime now, expected;
  };
  // The choice between today and tomorrow goes by hour and minute together, ignoring seconds:
  // 12:30:59 still gives today's 12:30:00, although that has just passed, and 12:31 gives the next
  // day. At 13:00 the minute is below 30 but the hour is later, so the day moves on. The date
  // steps carry over the year end and onto 29 February 2024. A channel without a fixed time gets
  // the current time back.
  const Case cases[] = {
      {"Quorin_12_30", {2024, 3, 10, 12, 31, 0, 0}, {2024, 3, 11, 12, 30, 0, 0}},
      {"Quorin_12_30", {2024, 3, 10, 12, 30, 0, 0}, {2024, 3, 10, 12, 30, 0, 0}},
      {"Quorin_12_30", {2024, 3, 10, 12, 30, 59, 0}, {2024, 3, 10, 12, 30, 0, 0}},
      {"Quorin_12_30", {2024, 3, 10, 13, 0, 0, 0}, {2024, 3, 11, 12, 30, 0, 0}},
      {"Quorin_12_30", {2024, 3, 10, 8, 5, 7, 0}, {2024, 3, 10, 12, 30, 0, 0}},
      {"Quorin_19_00", {2024, 3, 10, 19, 0, 30, 0}, {2024, 3, 10, 19, 0, 0, 0}},
      {"Quorin_19_00", {2024, 3, 10, 19, 1, 0, 0}, {2024, 3, 11, 19, 0, 0, 0}},
      {"Quorin_19_00", {2024, 12, 31, 23, 59, 0, 0}, {2025, 1, 1, 19, 0, 0, 0}},
      {"Quorin_19_00", {2024, 2, 28, 20, 0, 0, 0}, {2024, 2, 29, 19, 0, 0, 0}},
      {"Other", {2024, 3, 10, 21, 15, 4, 0}, {2024, 3, 10, 21, 15, 4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.channel) + " at " + c.now.ToString());
    EXPECT_EQ(LocalNotificationManager::FireTimeOf(c.channel, c.now).ToString(),
              c.expected.ToString());
  }
}

TEST_F(LocalNotificationTest, StartUpReplacesEverythingWithTheTwoDailyReminders) {
  engine::WallClock::SetStart(DateTime{2024, 6, 1, 10, 0, 0, 0});
  // 10:00 plus 150 minutes is 12:30 local time. The frames that Start runs add little more than a
  // second, so the clock stays inside that minute and the first reminder still falls on the same
  // day.
  engine::WallClock::SetUtcOffsetMinutes(150);  // local 12:30 sharp
  Texts(kAllTexts);
  // A leftover from before the start, there to show that start-up cancels notifications it did not
  // schedule itself.
  LocalNotifications::Schedule("old", engine::LocalNotification{});
  LocalNotificationManager* manager = Start();
  EXPECT_TRUE(manager->inited);

  const auto& channels = LocalNotifications::Channels();
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_EQ(channels[0].id, "Quorin_12_30");
  EXPECT_EQ(channels[0].name, "channel_12_30");
  EXPECT_EQ(channels[0].description, "descrition_12_30");
  EXPECT_EQ(channels[1].id, "Quorin_19_00");
  for (const auto& c : channels) {
    EXPECT_EQ(c.importance, engine::NotificationImportance::Low);
    EXPECT_TRUE(c.canShowBadge);
    EXPECT_FALSE(c.canBypassDnd || c.enableLights || c.enableVibration);
  }

  const auto& scheduled = LocalNotifications::Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);  // the old one is gone
  EXPECT_EQ(scheduled[0].channel, "Quorin_12_30");
  EXPECT_EQ(scheduled[0].notification.title, "Lunch run");
  EXPECT_EQ(scheduled[0].notification.text, "Your songs are waiting");
  EXPECT_EQ(scheduled[0].notification.fireTime.ToString(), "2024-06-01 12:30:00");
  EXPECT_EQ(scheduled[1].notification.fireTime.ToString(), "2024-06-01 19:00:00");
  for (const auto& s : scheduled) {
    // 86400 seconds are one day: each reminder is scheduled once and repeats at its hour.
    EXPECT_EQ(s.notification.repeatIntervalSeconds, 86400.0);
    EXPECT_TRUE(s.notification.autoCancel);
    EXPECT_EQ(s.notification.number, 0);
    EXPECT_EQ(s.notification.intentData, "");
  }

  // A second start cancels and schedules again rather than adding.
  Start();
  EXPECT_EQ(LocalNotifications::Scheduled().size(), 2u);
}

// The 12_30 pair has no _Info text, so only the evening reminder is scheduled. A lacking text is
// no failure: the manager still counts as started and logs no error.
TEST_F(LocalNotificationTest, AReminderWithoutBothTextsIsSkipped) {
  Texts({{"12_30_Title", "Lunch run"},
         {"19_00_Title", "Evening run"},
         {"19_00_Info", "One more song?"}});
  LocalNotificationManager* manager = Start();
  ASSERT_EQ(LocalNotifications::Scheduled().size(), 1u);
  EXPECT_EQ(LocalNotifications::Scheduled()[0].channel, "Quorin_19_00");
  EXPECT_TRUE(manager->inited);
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(LocalNotificationTest, DeliveredReminderIsLogged) {
  Texts(kAllTexts);
  Start();
  // The id is known only after scheduling, so the expected log text is built from it. Index 1 is
  // the evening reminder.
  const int id = LocalNotifications::Scheduled()[1].id;
  ASSERT_TRUE(LocalNotifications::Deliver(id));
  EXPECT_TRUE(log->Contains(
      "[OnNotificationReceived]\nId : " + std::to_string(id) +
      "\nChannel : Quorin_19_00\nTitle : Evening run\nText : One more song?\nIntentData : "));
}

TEST_F(LocalNotificationTest, OpeningNotificationIsRecordedOnce) {
  Texts(kAllTexts);
  LocalNotificationManager* manager = Start();
  // A copy, so that the changed intent data does not touch the scheduled entry itself.
  engine::ScheduledNotification tapped = LocalNotifications::Scheduled()[0];
  tapped.notification.intentData = "from_lunch";
  LocalNotifications::OpenAppFrom(tapped);
  // Frames run during start-up may already have counted towards the next check. From zero, seven
  // frames give 0.875 s and the eighth reaches 1 s.
  manager->checkTimer = 0;

  Step(7, kDt);  // 0.875 s: not checked yet
  EXPECT_FALSE(manager->LastOpenedNotification);
  Step(1, kDt);
  ASSERT_TRUE(manager->LastOpenedNotification);
  EXPECT_EQ(manager->LastOpenedNotification->id, std::to_string(tapped.id));
  EXPECT_EQ(manager->LastOpenedNotification->title, "Lunch run");
  EXPECT_EQ(manager->LastOpenedNotification->body, "Your songs are waiting");
  EXPECT_EQ(manager->LastOpenedNotification->data, "from_lunch");
  // The timer starts again from zero after a check, which also leaves it at zero after the 24
  // frames below, exactly three periods.
  EXPECT_EQ(manager->checkTimer, 0.0f);
  const std::string line =
      "[NotificationOpened]\nId : " + std::to_string(tapped.id) +
      "\nTitle : Lunch run\nBody : Your songs are waiting\nBadge : 0\nData : from_lunch";
  EXPECT_TRUE(log->Contains(line));

  log->Clear();
  Step(24, kDt);  // the same intent is checked again and again
  EXPECT_FALSE(log->Contains("[NotificationOpened]"));

  // Coming back from the other reminder: checked in the first frame after the resume.
  LocalNotifications::OpenAppFrom(LocalNotifications::Scheduled()[1]);
  // Two frames are 0.25 s, and the one further on makes 0.375 s. Both are short of the one-second
  // period, so the new id cannot have been picked up by the timer.
  Step(2, kDt);
  engine::Application::ReportPause(true);
  Step(1, kDt);
  EXPECT_EQ(manager->LastOpenedNotification->id,
            std::to_string(LocalNotifications::Scheduled()[1].id));
}

// Init is never run here. Two seconds pass with an opening notification waiting, yet the timer
// stays at zero, so time before start-up does not count towards the first check.
TEST_F(LocalNotificationTest, NothingIsCheckedBeforeTheStartUpEnds) {
  LocalNotificationManager* manager = LocalNotificationManager::Instance();
  LocalNotifications::OpenAppFrom(engine::ScheduledNotification{7, "Quorin_12_30", {}});
  Step(16, kDt);
  EXPECT_FALSE(manager->LastOpenedNotification);
  EXPECT_EQ(manager->checkTimer, 0.0f);
}

// The test adds no component of its own: the first call makes the named object, and later calls
// return the same pointer.
TEST_F(LocalNotificationTest, InstanceIsOnePersistentObject) {
  LocalNotificationManager* first = LocalNotificationManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "LocalNotificationManager");
  EXPECT_EQ(LocalNotificationManager::Instance(), first);
}

}  // namespace
}  // namespace services_test
