#pragma once
#include <optional>
#include <string>

#include "engine/platform/local_notifications.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"

// The two daily reminders (12:30 and 19:00 local time, each on its own channel, texts in the
// language chosen at start-up). Every start cancels everything and schedules both again. Also
// records the notification that opened the app.
class LocalNotificationManager : public engine::Behaviour {
  ENGINE_OBJECT(LocalNotificationManager, engine::Behaviour)

  struct NotificationParam {
    std::string id;
    std::string title;
    std::string body;
    int badge = 0;
    std::string data;
  };

  static constexpr const char* kObjectName = "LocalNotificationManager";
  static constexpr const char* kChannel12_30 = "Quorin_12_30";
  static constexpr const char* kChannel19_00 = "Quorin_19_00";

  // Found, or made on a new persistent object.
  static LocalNotificationManager* Instance();

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // The start-up steps, one per frame: clear, both channels, the received callback, then both
  // reminders (a reminder without both its texts is skipped).
  engine::Routine Init();

  // One daily notification on the channel at its next fire time; the badge is not shown.
  static void SendNotification(const std::string& channelId, const std::string& title,
                               const std::string& text, int badge, const std::string& data);
  // The next fire time of a channel's reminder from `now` (local); `now` itself for others.
  static engine::DateTime FireTimeOf(const std::string& channelId, const engine::DateTime& now);

  static void RegisterChannel(const std::string& id, const std::string& name,
                              const std::string& description);
  static void AllClear();
  static bool IsActivePlatform() { return true; }
  static void BadgeClear() {}

  bool inited = false;
  float checkTimer = 0;
  std::optional<NotificationParam> LastOpenedNotification;

 private:
  void OnNotificationReceived(const engine::ScheduledNotification& notification);
  void CheckOpenedNotification();
};
