/*
 * Takes one record per call from the queue, turns its values into text and hands it to the
 * AppsFlyer sink. A record without properties is still sent, with an empty list.
 */
#include "services/analytics/apps_flyer_report_manager.h"

#include "engine/core/log.h"
#include "run/core/game_core.h"
#include "services/analytics/apps_flyer_sink.h"

void AppsFlyerReportManager::Report() {
  if (MessageQueue.empty()) return;
  // Moved out before the pop, since pop_front destroys the element.
  ReportData data = std::move(MessageQueue.front());
  MessageQueue.pop_front();
  AppsFlyerValues values;
  if (data.param) {
    for (const auto& [key, value] : data.param->entries())
      values.emplace_back(key, ReportValueText(value));
  }
  if (GameCore::DebugBuild()) {
    std::string line = "appsflyer track: " + data.name;
    for (const auto& [key, value] : values) line += "{" + key + ":" + value + "}";
    engine::Log::Info(line);
  }
  AppsFlyerSink::Get().SendEvent(data.name, values);
}

void AppsFlyerReportManager::StartSdk(const std::string& /*distinctId*/,
                                      const std::string& /*deviceId*/) {}
