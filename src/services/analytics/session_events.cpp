/*
 * Each function wraps its one value in a JSON object under the key from the header and fires it
 * through AnalyticHelper to the ShuShu target alone.
 */
#include "services/analytics/session_events.h"

#include "services/analytics/analytic_helper.h"

namespace session_events {

void SendOpen(bool resumed) {
  ZelkGameLibs::AnalyticHelper::FireEvent(
      kOpenEvent, nlohmann::ordered_json{{kOpenResumedKey, resumed}}, {FireEventType::ShuShu});
}

void SendClose(double seconds) {
  ZelkGameLibs::AnalyticHelper::FireEvent(
      kCloseEvent, nlohmann::ordered_json{{kCloseDurationKey, seconds}}, {FireEventType::ShuShu});
}

}  // namespace session_events
