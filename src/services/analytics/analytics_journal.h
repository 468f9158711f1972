#pragma once
#include <nlohmann/json.hpp>

// The analytics services' stand-ins write what they would send off the device here, one JSON
// object a line, in the persistent data folder.
inline constexpr const char* kAnalyticsJournalFile = "analytics_journal.jsonl";

void JournalAnalytics(const char* service, const char* call, const nlohmann::ordered_json& fields);
