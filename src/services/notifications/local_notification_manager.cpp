/*
 * Schedules two daily reminders and logs notifications that arrive or open the app. Init clears
 * old notifications, registers the channels, subscribes to arrivals and schedules the reminders,
 * pausing for frames in between. Only when it finishes does Update begin to poll, about once a
 * second, for the notification that opened the app. The component is a per-world singleton, found
 * or created on demand by Instance.
 */
#include "services/notifications/local_notification_manager.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/routine/waits.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "framework/core/world_local.h"
#include "run/flow/h_game_manager.h"

ENGINE_REGISTER(LocalNotificationManager);

namespace {
struct Current {
  engine::Ref<LocalNotificationManager> m_Instance;
};
Current& State() { return framework::WorldLocal<Current>(); }

struct Reminder {
  const char* channel;
  const char* name;
  const char* description;
  int hour, minute;
  const char* titleKey;
  const char* textKey;
};
// Init registers entries 0 and 1 by index but schedules by looping over the array, so a third
// entry would also need its own RegisterChannel call.
constexpr Reminder kReminders[] = {
    {LocalNotificationManager::kChannel12_30, "channel_12_30", "descrition_12_30", 12, 30,
     "12_30_Title", "12_30_Info"},
    {LocalNotificationManager::kChannel19_00, "channel_19_00", "descrition_19_00", 19, 0,
     "19_00_Title", "19_00_Info"},
};

// The pointer refers to the constant array and stays valid; an unknown channel gives null.
const Reminder* ReminderOf(const std::string& channelId) {
  for (const Reminder& r : kReminders)
    if (channelId == r.channel) return &r;
  return nullptr;
}

constexpr double kOneDaySeconds = 24.0 * 60.0 * 60.0;
}  // namespace

// Tries the cached reference, then a component already in the world, and only then creates an
// object that survives scene changes. Callers must handle null, which is returned when no object
// can be created.
LocalNotificationManager* LocalNotificationManager::Instance() {
  Current& s = State();
  if (s.m_Instance) return s.m_Instance.get();
  LocalNotificationManager* found = nullptr;
  engine::World::Current().ForEachGameObject(
      [&found](engine::GameObject& go) {
        if (!found) found = go.GetComponent<LocalNotificationManager>();
      },
      false);
  if (!found) {
    engine::GameObject* go = engine::GameObject::New(kObjectName);
    if (!go) return nullptr;  // the app is quitting
    found = go->GetOrAddComponent<LocalNotificationManager>();
    engine::Object::DontDestroyOnLoad(go);
  }
  s.m_Instance = found;
  return found;
}

void LocalNotificationManager::Awake() {
  Current& s = State();
  // A component placed in a scene registers itself here, sparing Instance the search; one that is
  // already registered is not replaced.
  if (!s.m_Instance) s.m_Instance = this;
}

engine::Routine LocalNotificationManager::Init() {
  // The component can be destroyed during the waits, so this reference is tested before the
  // subscription and again before scheduling.
  engine::Ref<LocalNotificationManager> self(this);
  // Init schedules both reminders afresh, so those left from an earlier start are cancelled first
  // and do not pile up.
  AllClear();
  co_await engine::NextFrame{};
  RegisterChannel(kReminders[0].channel, kReminders[0].name, kReminders[0].description);
  co_await engine::NextFrame{};
  RegisterChannel(kReminders[1].channel, kReminders[1].name, kReminders[1].description);
  co_await engine::NextFrame{};
  if (!self) co_return;
  const engine::Delegate<void(const engine::ScheduledNotification&)> onReceived(
      self.get(), &LocalNotificationManager::OnNotificationReceived);
  engine::LocalNotifications::received() -= onReceived;  // a second start keeps one subscription
  engine::LocalNotifications::received() += onReceived;
  co_await engine::NextFrame{};
  if (!self) co_return;
  try {
    for (const Reminder& r : kReminders) {
      const std::string title = HGameManager::GetString(r.titleKey).value_or("");
      const std::string text = HGameManager::GetString(r.textKey).value_or("");
      // A reminder whose title or text is missing or empty is skipped, so no blank notification is
      // shown.
      if (!title.empty() && !text.empty()) SendNotification(r.channel, title, text, 0, "");
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("LogError:") + e.what());
  }
  // Set even when scheduling threw, since the exception is caught above; polling for opened
  // notifications does not depend on the reminders.
  self->inited = true;
}

// Gives the next occurrence of the channel's time of day. For the 12:30 channel, 11:00 gives today
// at 12:30 and 12:31 gives tomorrow at 12:30. An unknown channel gives `now` unchanged.
engine::DateTime LocalNotificationManager::FireTimeOf(const std::string& channelId,
                                                      const engine::DateTime& now) {
  const Reminder* reminder = ReminderOf(channelId);
  if (!reminder) return now;
  engine::DateTime day = now.Date();
  if (now.hour > reminder->hour || (now.hour == reminder->hour && now.minute > reminder->minute))
    day = day.AddDays(1);
  day.hour = reminder->hour;
  day.minute = reminder->minute;
  return day;
}

void LocalNotificationManager::SendNotification(const std::string& channelId,
                                                const std::string& title, const std::string& text,
                                                int /*badge*/, const std::string& data) {
  engine::LocalNotification notification;
  notification.title = title;
  notification.text = text;
  notification.fireTime = FireTimeOf(channelId, engine::WallClock::Now());
  // Only the first firing is computed; the daily interval repeats it at the same time without the
  // app scheduling again.
  notification.repeatIntervalSeconds = kOneDaySeconds;
  notification.autoCancel = true;
  notification.intentData = data;
  notification.number = 0;
  engine::LocalNotifications::Schedule(channelId, notification);
}

void LocalNotificationManager::RegisterChannel(const std::string& id, const std::string& name,
                                               const std::string& description) {
  engine::NotificationChannel channel;
  channel.id = id;
  channel.name = name;
  channel.description = description;
  channel.importance = engine::NotificationImportance::Low;
  channel.canShowBadge = true;
  channel.canBypassDnd = false;
  channel.enableLights = false;
  channel.enableVibration = false;
  engine::LocalNotifications::RegisterChannel(channel);
}

void LocalNotificationManager::AllClear() {
  engine::LocalNotifications::CancelAllScheduled();
  engine::LocalNotifications::CancelAllDisplayed();
}

void LocalNotificationManager::OnNotificationReceived(const engine::ScheduledNotification& n) {
  engine::Log::Info("[OnNotificationReceived]\nId : " + std::to_string(n.id) +
                    "\nChannel : " + n.channel + "\nTitle : " + n.notification.title + "\nText : " +
                    n.notification.text + "\nIntentData : " + n.notification.intentData);
}

// Frame times add up until a full second has passed, so the platform is not asked for the intent
// every frame.
void LocalNotificationManager::Update() {
  if (!inited) return;
  checkTimer += engine::Time::deltaTime();
  if (checkTimer < 1.0f) return;
  CheckOpenedNotification();
  checkTimer = 0;
}

void LocalNotificationManager::CheckOpenedNotification() {
  const std::optional<engine::ScheduledNotification> intent =
      engine::LocalNotifications::GetLastNotificationIntent();
  if (!intent) return;
  const std::string id = std::to_string(intent->id);
  // The same intent can be returned by check after check; comparing ids makes it logged once
  // instead of every second.
  if (LastOpenedNotification && LastOpenedNotification->id == id) return;
  // Only the latest opened notification is kept, and its fields are copied because `intent` is
  // local to this call.
  LastOpenedNotification =
      NotificationParam{id, intent->notification.title, intent->notification.text,
                        intent->notification.number, intent->notification.intentData};
  const NotificationParam& p = *LastOpenedNotification;
  engine::Log::Info("[NotificationOpened]\nId : " + p.id + "\nTitle : " + p.title + "\nBody : " +
                    p.body + "\nBadge : " + std::to_string(p.badge) + "\nData : " + p.data);
}

// The next frame checks at once after the app comes back.
void LocalNotificationManager::OnApplicationPause(bool /*paused*/) { checkTimer = 1; }
