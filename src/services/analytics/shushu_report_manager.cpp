/*
 * Each call takes at most one record from the front of its own queue and hands it to the current
 * sink, so a backlog drains over repeated calls.
 */
#include "services/analytics/shushu_report_manager.h"

#include "services/analytics/thinking_data_sink.h"

void ShushuReportManager::Report() {
  if (MessageQueue.empty()) return;
  ReportData data = std::move(MessageQueue.front());
  MessageQueue.pop_front();
  ThinkingDataSink::Get().Track(data.name, data.param.get());
}

void ShushuReportManager::ReportUserSet() {
  if (UserSetQueue.empty()) return;
  ReportData data = std::move(UserSetQueue.front());
  UserSetQueue.pop_front();
  // UserSet takes a reference, so a null param becomes an empty dictionary.
  ThinkingDataSink::Get().UserSet(data.param ? *data.param : ReportDictionary());
}
