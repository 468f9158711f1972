#include "services/analytics/analytic_journal.h"

#include "framework/core/world_local.h"

namespace {
struct Journal {
  std::vector<AnalyticRecord> records;
};
}  // namespace

void AnalyticJournal::Record(AnalyticRecord record) {
  framework::WorldLocal<Journal>().records.push_back(std::move(record));
}
const std::vector<AnalyticRecord>& AnalyticJournal::Records() { return framework::WorldLocal<Journal>().records; }
void AnalyticJournal::Clear() { framework::WorldLocal<Journal>().records.clear(); }
