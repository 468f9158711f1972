#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "services/analytics/sdk_sink_slot.h"

enum class FirebaseDependencyStatus : int {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdaterequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7
};
ENGINE_ENUM_NAMES(FirebaseDependencyStatus, {"Available", 0}, {"UnavailableDisabled", 1},
                  {"UnavailableInvalid", 2}, {"UnavailableMissing", 3},
                  {"UnavailablePermission", 4}, {"UnavailableUpdaterequired", 5},
                  {"UnavailableUpdating", 6}, {"UnavailableOther", 7});

enum class FirebaseLogLevel : int {
  Verbose = 0,
  Debug = 1,
  Info = 2,
  Warning = 3,
  Error = 4,
  Assert = 5
};

// Firebase's app layer: log level, the asynchronous dependency check and fix, the default app.
// The check's continuation may run on any thread.
class IFirebasePlatform {
 public:
  virtual ~IFirebasePlatform() = default;
  virtual void SetLogLevel(FirebaseLogLevel level) = 0;
  virtual void CheckAndFixDependenciesAsync(
      std::function<void(FirebaseDependencyStatus)> continuation) = 0;
  // Thread-safe.
  virtual std::string DefaultAppName() = 0;
};

// Answers the check at once with the scripted status (Available unless told), or holds the
// continuation until Answer, which a test may call from a worker thread.
class FirebasePlatformRecorder : public IFirebasePlatform {
 public:
  void SetLogLevel(FirebaseLogLevel level) override { logLevels.push_back(level); }
  void CheckAndFixDependenciesAsync(
      std::function<void(FirebaseDependencyStatus)> continuation) override;
  std::string DefaultAppName() override { return "[DEFAULT]"; }

  // Any thread: runs the held continuation once.
  void Answer(FirebaseDependencyStatus status);

  FirebaseDependencyStatus scriptedStatus = FirebaseDependencyStatus::Available;
  bool holdAnswer = false;
  int checks = 0;
  std::vector<FirebaseLogLevel> logLevels;

 private:
  std::function<void(FirebaseDependencyStatus)> held_;
};

using FirebasePlatform = SdkSinkSlot<IFirebasePlatform, FirebasePlatformRecorder>;
