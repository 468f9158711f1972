/*
 * Holds a world's notification channels, schedule, shown count and opening intent in memory.
 * Scheduling appends an entry and returns its id, which Deliver later uses to find the entry,
 * raise the count and call the received handlers. OpenAppFrom separately records the intent that
 * GetLastNotificationIntent returns; delivering does not set it.
 */
#include "engine/platform/local_notifications.h"

#include <algorithm>

#include "engine/backend/transcript.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
LocalNotifications& Sys() { return World::Current().System<LocalNotifications>(); }
}  // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  auto& channels = Sys().channels_;
  // Ids stay unique in the list: registering a known id overwrites that entry in place, keeping
  // its position.
  auto it = std::find_if(channels.begin(), channels.end(),
                         [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (it != channels.end()) {
    *it = channel;
  } else {
    channels.push_back(channel);
  }
}

int LocalNotifications::Schedule(const std::string& channelId,
                                 const LocalNotification& notification) {
  LocalNotifications& s = Sys();
  // Ids run 1, 2, 3 and cancelling does not reset the counter, so an id from before a cancel is
  // not handed out again.
  ScheduledNotification entry{s.nextId_++, channelId, notification};
  s.scheduled_.push_back(entry);
  Transcript::Line("notifications: scheduled " + channelId + " at " +
                   notification.fireTime.ToString());
  return entry.id;
}

void LocalNotifications::CancelAllScheduled() { Sys().scheduled_.clear(); }
void LocalNotifications::CancelAllDisplayed() { Sys().displayed_ = 0; }
Event<void(const ScheduledNotification&)>& LocalNotifications::received() {
  return Sys().received_;
}
std::optional<ScheduledNotification> LocalNotifications::GetLastNotificationIntent() {
  return Sys().opened_;
}
const std::vector<NotificationChannel>& LocalNotifications::Channels() { return Sys().channels_; }
const std::vector<ScheduledNotification>& LocalNotifications::Scheduled() {
  return Sys().scheduled_;
}
int LocalNotifications::DisplayedCount() { return Sys().displayed_; }

bool LocalNotifications::Deliver(int id) {
  LocalNotifications& s = Sys();
  auto it = std::find_if(s.scheduled_.begin(), s.scheduled_.end(),
                         [id](const ScheduledNotification& n) { return n.id == id; });
  if (it == s.scheduled_.end()) return false;
  ScheduledNotification delivered = *it;  // a handler may cancel everything
  // Counted before the handlers run, so one that calls CancelAllDisplayed leaves the count at 0.
  // The entry itself stays scheduled.
  ++s.displayed_;
  s.received_.Invoke(delivered);
  return true;
}

void LocalNotifications::OpenAppFrom(const ScheduledNotification& notification) {
  Sys().opened_ = notification;
}

}  // namespace engine
