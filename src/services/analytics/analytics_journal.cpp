/*
 * Builds one line from service and call, then merges fields, which must be a JSON object and wins
 * on equal keys.
 */
#include "services/analytics/analytics_journal.h"

#include "engine/platform/device_journal.h"

void JournalAnalytics(const char* service, const char* call, const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json line = {{"service", service}, {"call", call}};
  line.update(fields);
  engine::DeviceJournal::Append(kAnalyticsJournalFile, line);
}
