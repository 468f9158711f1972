#pragma once
#include <exception>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/time/wall_clock.h"
#include "services/analytics/event_data_type.h"
#include "services/analytics/user_property.h"

// Properties of an analytics record: a JSON object, or null for none.
using EventProperties = nlohmann::ordered_json;

// The analytics front of the game. Tracking is switched by the saved preference
// "Analytic_Data_Helper" (1 is on), read when the front wakes; while it is off nothing is
// tracked. Every record goes to the report queues of ZelkGameLibs::AnalyticHelper, which send
// at most one record per service a frame. The front also starts ThinkingData and AppsFlyer,
// sets the super properties and measures play time across start, background and quit.
class AnalyticDataHelper : public engine::Behaviour {
  ENGINE_OBJECT(AnalyticDataHelper, engine::Behaviour)

  static constexpr const char* kSwitchPref = "Analytic_Data_Helper";
  static constexpr const char* kUserTypePref = "user_type";
  static constexpr const char* kTotalGameTimePref = "total_game_time";
  static constexpr const char* kFirstPlayTimePref = "FirstPlayTime";

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void Fields(engine::FieldVisitor& v) override;

  // To ThinkingData; an event without a registered name is logged and dropped. The queue adds
  // "u" to the properties.
  static void Track(Event_DataType type, EventProperties properties = nullptr);
  static void Track(Event_DataType type, EventProperties properties,
                    const std::vector<FireEventType>& services);
  static void Track(const std::string& eventName, EventProperties properties = nullptr);

  // A counted error: "commonerror" with the message, the running song and the level. Never throws.
  static void LogError(const std::string& errorInfo);
  // A full-disk error is dropped; any other goes to LogError with its text. Never throws.
  static void LogException(const std::exception& error);
  static void LogException(const std::exception_ptr& error);

  // While tracking is on: adds `value` to the counter saved under the property's name and sets
  // the user property to the new total.
  static void SetAddInt(UserProperty property, int value);
  // While tracking is on: the user properties "last_Song_id" and "last_Level".
  static void SetLastSong(const std::string& songName);
  static void SetLastLevel(int level);
  // Once per process, while tracking is on: "enter_game_success" with the page.
  static void SetEnterGameSuccess(const std::string& pageName);
  // Queue a user-property set.
  static void UserSetOnce(EventProperties properties);
  static void UserSet(EventProperties properties);

  // Offered; nothing in the game calls them.
  static void SetPageShow(const std::string& pageName, EventProperties properties = nullptr,
                          const std::string& songName = "");
  static void SetButtonClick(const std::string& buttonId, const std::string& pageName,
                             int songId = 0);
  static void SetFirstPayTime();
  static void SetTotalSubscriptionCycles();
  static void SetInstallChannel(const std::string& channel);
  // A saved double by key; 0 when absent or unreadable.
  static double GetDouble(const std::string& key);

  // The wake steps again, one a frame, then AppsFlyer's start. Offered; nothing calls it.
  engine::Routine Init_1();

  // The in-memory tracking switch.
  static bool OpenTrack();
  static void OpenTrack(bool open);
  // The saved switch equals 1.
  static bool IsOpen();
  static const std::map<Event_DataType, std::string>& dataTypeKeyDic();

  // Process state of the start sequence and play time.
  static bool IsGameStart();
  static bool IsEnterGameSuccess();
  static int onApplicationPauseTimes();

  bool DefaultOpen = true;
  // Group letter + "_" + app version, set at start.
  std::string Channel;

 private:
  // The switch's default, the switch, the event names, ThinkingData's start, its tracking
  // switch and its clock: in this order.
  static constexpr int kWakeSteps = 6;
  void WakeStep(int step);
  // Sends the events reported before waking when tracking is on, else drops them.
  static void SendHeldEvents();
  static void RecordPlayTime();
  static void SendOpenEvent();
  engine::Routine Attribution();
};
