/*
 * Records each Firebase event three ways: in the events list, as a transcript line and as a
 * journal line. The two LogEvent overloads stay distinguishable in the list and the journal.
 */
#include "services/analytics/firebase_analytics_sink.h"

#include <nlohmann/json.hpp>

#include "engine/backend/transcript.h"
#include "services/analytics/analytics_journal.h"

namespace {
// A null pointer leaves "parameters" out of the line, while an empty list writes it as {}.
void Journal(const std::string& name, const std::vector<FirebaseParameter>* parameters) {
  nlohmann::ordered_json line = {{"name", name}};
  if (parameters) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const FirebaseParameter& p : *parameters)
      std::visit([&](const auto& v) { json[p.name] = v; }, p.value);
    line["parameters"] = json;
  }
  JournalAnalytics("firebase", "log_event", line);
}
}  // namespace

void FirebaseAnalyticsRecorder::LogEvent(const std::string& name) {
  events.push_back({name, {}, false});
  engine::Transcript::Line("analytics: firebase " + name);
  Journal(name, nullptr);
}

void FirebaseAnalyticsRecorder::LogEvent(const std::string& name,
                                         const std::vector<FirebaseParameter>& parameters) {
  events.push_back({name, parameters, true});
  engine::Transcript::Line("analytics: firebase " + name);
  Journal(name, &parameters);
}
