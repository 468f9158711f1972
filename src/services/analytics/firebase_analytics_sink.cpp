#include "services/analytics/firebase_analytics_sink.h"

#include "engine/backend/transcript.h"

void FirebaseAnalyticsRecorder::LogEvent(const std::string& name) {
  events.push_back({name, {}, false});
  engine::Transcript::Line("analytics: firebase " + name);
}

void FirebaseAnalyticsRecorder::LogEvent(const std::string& name,
                                         const std::vector<FirebaseParameter>& parameters) {
  events.push_back({name, parameters, true});
  engine::Transcript::Line("analytics: firebase " + name);
}
