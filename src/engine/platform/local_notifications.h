#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/world_system.h"
#include "engine/time/wall_clock.h"

namespace engine {

enum class NotificationImportance { None, Low, Default, High };

struct NotificationChannel {
  std::string id, name, description;
  NotificationImportance importance = NotificationImportance::Default;
  bool canShowBadge = true;
  bool canBypassDnd = false;
  bool enableLights = false;
  bool enableVibration = false;
};

struct LocalNotification {
  std::string title, text;
  DateTime fireTime;                 // local time
  double repeatIntervalSeconds = 0;  // 0: once
  bool autoCancel = false;
  std::string intentData;
  int number = 0;
};

struct ScheduledNotification {
  int id = 0;
  std::string channel;
  LocalNotification notification;
};

// The device's local-notification service: channels, scheduled notifications, the received
// callback and the notification that opened the app. Nothing leaves the process; tests and
// headless runs read what was scheduled and script what the player tapped.
class LocalNotifications : public WorldSystem {
 public:
  static void RegisterChannel(const NotificationChannel& channel);  // same id: replaced
  static int Schedule(const std::string& channelId, const LocalNotification& notification);
  static void CancelAllScheduled();
  static void CancelAllDisplayed();
  // Raised on the main thread when a scheduled notification is delivered while the app runs.
  static Event<void(const ScheduledNotification&)>& received();
  // The notification whose tap opened or resumed the app; none when it was opened otherwise.
  static std::optional<ScheduledNotification> GetLastNotificationIntent();

  static const std::vector<NotificationChannel>& Channels();
  static const std::vector<ScheduledNotification>& Scheduled();
  static int DisplayedCount();
  // Delivers a scheduled notification now (shown and received); false for an unknown id.
  static bool Deliver(int id);
  // The player taps the notification: it becomes the opening intent.
  static void OpenAppFrom(const ScheduledNotification& notification);

 private:
  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> scheduled_;
  int displayed_ = 0;
  int nextId_ = 1;
  std::optional<ScheduledNotification> opened_;
  Event<void(const ScheduledNotification&)> received_;
};

}  // namespace engine
