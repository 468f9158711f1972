#include "services/analytics/apps_flyer_sink.h"

#include "engine/backend/transcript.h"

void AppsFlyerRecorder::SendEvent(const std::string& name, const AppsFlyerValues& values) {
  events.push_back({name, values});
  engine::Transcript::Line("analytics: appsflyer " + name);
}
