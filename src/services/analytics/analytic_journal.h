#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/analytics/event_data_type.h"

// Properties of an analytics record: a JSON object (null when none were given).
using EventProperties = nlohmann::ordered_json;

struct AnalyticRecord {
  std::string name;
  EventProperties properties;
  std::vector<FireEventType> services;  // empty: ThinkingData alone
};

// The records the analytics front handed on, in order, per world. The report queues that send
// them to the services read from here.
class AnalyticJournal {
 public:
  static void Record(AnalyticRecord record);
  static const std::vector<AnalyticRecord>& Records();
  static void Clear();

  // The user properties set so far (property name to its latest value), in first-set order.
  static void SetUserProperty(const std::string& name, nlohmann::ordered_json value);
  static const nlohmann::ordered_json& UserProperties();
};
