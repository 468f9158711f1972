/*
 * Runs the notification and store review services through a full round without a device.
 * Notifications go from scheduled to delivered or opened, and the test plays the system's part by
 * calling Deliver and OpenAppFrom itself. Store review is a two-step flow in which the launch
 * needs the info from a request that succeeded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/local_notifications.h"
#include "engine/platform/store_review.h"
#include "support/engine_fixture.h"

namespace {

using engine::LocalNotifications;

class PlatformStandInTest : public testing_support::EngineTest {};

TEST_F(PlatformStandInTest, NotificationsScheduleDeliverAndCancel) {
  std::vector<std::string> receivedTitles;
  LocalNotifications::RegisterChannel({"c", "first", "d"});
  LocalNotifications::RegisterChannel({"c", "second", "d"});
  ASSERT_EQ(LocalNotifications::Channels().size(), 1u);
  EXPECT_EQ(LocalNotifications::Channels()[0].name, "second");  // same id: replaced

  engine::LocalNotification n;
  n.title = "t1";
  const int a = LocalNotifications::Schedule("c", n);
  n.title = "t2";
  const int b = LocalNotifications::Schedule("c", n);
  // Both go to the same channel, yet get ids of their own.
  EXPECT_NE(a, b);
  LocalNotifications::received() += [&receivedTitles](const engine::ScheduledNotification& r) {
    receivedTitles.push_back(r.notification.title);
  };
  // The second one is delivered so that the first is left at the head of the scheduled list, where
  // OpenAppFrom picks it up below.
  EXPECT_TRUE(LocalNotifications::Deliver(b));
  // An unknown id is refused and reaches neither the listener nor the displayed count.
  EXPECT_FALSE(LocalNotifications::Deliver(999));
  EXPECT_EQ(receivedTitles, std::vector<std::string>{"t2"});
  EXPECT_EQ(LocalNotifications::DisplayedCount(), 1);

  // Delivery alone leaves no intent; it takes opening the app from a notification.
  EXPECT_FALSE(LocalNotifications::GetLastNotificationIntent());
  LocalNotifications::OpenAppFrom(LocalNotifications::Scheduled()[0]);
  ASSERT_TRUE(LocalNotifications::GetLastNotificationIntent());
  EXPECT_EQ(LocalNotifications::GetLastNotificationIntent()->id, a);

  LocalNotifications::CancelAllScheduled();
  LocalNotifications::CancelAllDisplayed();
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
  EXPECT_EQ(LocalNotifications::DisplayedCount(), 0);
}

TEST_F(PlatformStandInTest, StoreReviewScriptedFailuresApplyOnce) {
  engine::StoreReview::FailNextRequest("E1");
  auto failed = engine::StoreReview::RequestReviewFlow();
  // The request is finished on return, so no frame has to run.
  EXPECT_TRUE(failed->isDone());
  EXPECT_EQ(failed->error, "E1");
  // The scripted error was used up by the first request.
  auto request = engine::StoreReview::RequestReviewFlow();
  EXPECT_TRUE(request->error.empty());
  // Launching without the info a successful request gave is refused.
  EXPECT_FALSE(engine::StoreReview::LaunchReviewFlow(failed->info)->error.empty());
  EXPECT_TRUE(engine::StoreReview::LaunchReviewFlow(request->info)->error.empty());
  // The refused launch is not counted.
  EXPECT_EQ(engine::StoreReview::LaunchedCount(), 1);
}

}  // namespace
