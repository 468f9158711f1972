/*
 * Keeps analytics records and user properties in one world-local Journal that the static methods
 * share. Clear empties the records but leaves the user properties.
 */
#include "services/analytics/analytic_journal.h"

#include "framework/core/world_local.h"

namespace {
struct Journal {
  std::vector<AnalyticRecord> records;
  // Starts as an empty object, so readers get {} and not null before the first property is set.
  nlohmann::ordered_json userProperties = nlohmann::ordered_json::object();
};
}  // namespace

void AnalyticJournal::Record(AnalyticRecord record) {
  framework::WorldLocal<Journal>().records.push_back(std::move(record));
}
// Returns the live list, so a later Record or Clear can invalidate references to its elements.
const std::vector<AnalyticRecord>& AnalyticJournal::Records() { return framework::WorldLocal<Journal>().records; }
void AnalyticJournal::Clear() { framework::WorldLocal<Journal>().records.clear(); }

void AnalyticJournal::SetUserProperty(const std::string& name, nlohmann::ordered_json value) {
  framework::WorldLocal<Journal>().userProperties[name] = std::move(value);
}
const nlohmann::ordered_json& AnalyticJournal::UserProperties() {
  return framework::WorldLocal<Journal>().userProperties;
}
