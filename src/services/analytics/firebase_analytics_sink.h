/*
 * Defines the interface through which Firebase events are logged and a recorder that implements it
 * in memory. An event is logged either by name alone or with a parameter list, and the record
 * keeps that difference.
 */
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "services/analytics/sdk_sink_slot.h"

struct FirebaseParameter {
  std::string name;
  // Whoever builds a parameter must reduce other types to one of these three first.
  std::variant<double, int64_t, std::string> value;
};

struct FirebaseEventRecord {
  std::string name;
  // Empty for both a by-name call and a call with an empty list; withParameters tells them apart.
  std::vector<FirebaseParameter> parameters;
  bool withParameters = false;  // the by-name-alone call leaves this false
};

// Firebase's event logging.
class IFirebaseAnalyticsSink {
 public:
  virtual ~IFirebaseAnalyticsSink() = default;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name,
                        const std::vector<FirebaseParameter>& parameters) = 0;
};

// Keeps every logged event and notes it in the run transcript.
class FirebaseAnalyticsRecorder : public IFirebaseAnalyticsSink {
 public:
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override;
  std::vector<FirebaseEventRecord> events;
};

using FirebaseAnalyticsSink = SdkSinkSlot<IFirebaseAnalyticsSink, FirebaseAnalyticsRecorder>;
