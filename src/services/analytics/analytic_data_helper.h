#pragma once
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "services/analytics/analytic_journal.h"
#include "services/analytics/event_data_type.h"
#include "services/analytics/user_property.h"

// The analytics front of the game. Tracking is switched by the saved preference
// "Analytic_Data_Helper" (1 is on), read when the front wakes; while it is off nothing is
// tracked. Records go to the analytics journal, which the report queues send on.
class AnalyticDataHelper : public engine::Behaviour {
  ENGINE_OBJECT(AnalyticDataHelper, engine::Behaviour)

  static constexpr const char* kSwitchPref = "Analytic_Data_Helper";

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

  // To ThinkingData; an event without a registered name is logged and dropped.
  static void Track(Event_DataType type, EventProperties properties = nullptr);
  static void Track(Event_DataType type, EventProperties properties, std::vector<FireEventType> services);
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

  // The in-memory tracking switch.
  static bool OpenTrack();
  static void OpenTrack(bool open);
  // The saved switch equals 1.
  static bool IsOpen();
  static const std::map<Event_DataType, std::string>& dataTypeKeyDic();

  bool DefaultOpen = true;
};
