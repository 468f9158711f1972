/*
 * Holds Firebase records until the SDK is ready, then passes one per Report call to the sink. Both
 * entry points, Accept and Report, check for failure first, so a failed start empties the queue
 * from whichever runs next.
 */
#include "services/analytics/firebase_report_manager.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "services/analytics/firebase_analytics_sink.h"
#include "services/sdk/firebase_sdk_mgr.h"

namespace {
FirebaseParameter ParameterOf(const std::string& name, const ReportValue& value) {
  if (const double* d = std::get_if<double>(&value)) return {name, *d};
  if (const int64_t* i = std::get_if<int64_t>(&value)) return {name, *i};
  return {name, ReportValueText(value)};  // 32-bit ints and bools too
}
}  // namespace

bool FirebaseReportManager::DropIfFailed() {
  FirebaseSDKMgr* firebase = FirebaseSDKMgr::Instance();
  // A missing manager does not count as failure, so records go on waiting.
  if (!firebase || firebase->firebaseStatus.load() != FirebaseSDKMgr::FirebaseStatus::FAILED)
    return false;
  // Logged before the clear so that the size is still the number waiting; a record being offered
  // to Accept at that moment is not in the count.
  if (!dropLogged_) {
    dropLogged_ = true;
    engine::Log::Error("Firebase failed to start: " + std::to_string(MessageQueue.size()) +
                       " waiting Firebase records dropped, later ones are dropped too");
  }
  MessageQueue.clear();
  return true;
}

bool FirebaseReportManager::Accept(ReportData data) {
  if (DropIfFailed()) return false;
  MessageQueue.push_back(std::move(data));
  return true;
}

void FirebaseReportManager::Report() {
  if (DropIfFailed()) return;
  FirebaseSDKMgr* firebase = FirebaseSDKMgr::Instance();
  if (!firebase || !firebase->IsReady() || MessageQueue.empty()) return;
  ReportData data = std::move(MessageQueue.front());
  MessageQueue.pop_front();
  IFirebaseAnalyticsSink& sink = FirebaseAnalyticsSink::Get();
  // A null dictionary uses the by-name call, while an empty one goes on to the overload with an
  // empty list.
  if (!data.param) {
    sink.LogEvent(data.name);
    return;
  }
  std::vector<FirebaseParameter> parameters;
  parameters.reserve(data.param->size());
  for (const auto& [key, value] : data.param->entries())
    parameters.push_back(ParameterOf(key, value));
  sink.LogEvent(data.name, parameters);
}
