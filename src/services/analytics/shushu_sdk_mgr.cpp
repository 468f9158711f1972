/*
 * Starts ThinkingData, counts plays and measures stretches of play time. Init must run before
 * Start, since it starts the sink that later events reach. From then on stretchStart marks where
 * the current stretch began: pausing or quitting closes it with a duration, and resuming opens
 * another.
 */
#include "services/analytics/shushu_sdk_mgr.h"

#include <algorithm>
#include <climits>

#include "engine/app/player_prefs.h"
#include "services/analytics/analytic_data_helper.h"
#include "services/analytics/analytic_helper.h"
#include "services/analytics/session_events.h"
#include "services/analytics/thinking_data_sink.h"
#include "services/sdk/zelk_sdk_controller.h"

ENGINE_REGISTER(ShushuSdkMgr);

void ShushuSdkMgr::Init() {
  Super::Init();
  ZelkSdkController* controller = ZelkSdkController::Instance();
  const ZelkSdkData* sdk = controller ? controller->ZelkSdkData.get() : nullptr;
  IThinkingDataSink& thinkingData = ThinkingDataSink::Get();
  thinkingData.Init(sdk ? sdk->thinkingDataAppId : "", sdk ? sdk->thinkingDataServerUrl : "");
  thinkingData.EnableTracking(AnalyticDataHelper::IsOpen());
  // The flag has to be read before the next line clears it, or no start would count as the first.
  isFirstStart = engine::PlayerPrefs::GetInt(kFirstStartPref, 1) > 0;
  engine::PlayerPrefs::SetInt(kFirstStartPref, 0);
  thinkingData.SetSuperProperties(ReportDictionary{{"is_firstStart", isFirstStart}});
}

void ShushuSdkMgr::Start() {
  // Widened before adding one, so a saved INT_MAX does not overflow; the sum is then capped at
  // INT_MAX.
  const long long plays = static_cast<long long>(engine::PlayerPrefs::GetInt(kGamePlayPref, 0)) + 1;
  const int total = static_cast<int>(std::min<long long>(plays, INT_MAX));
  engine::PlayerPrefs::SetInt(kGamePlayPref, total);
  ZelkGameLibs::AnalyticHelper::Instance();  // the user-property queue needs the queues
  ZelkGameLibs::AnalyticHelper::AddUserSet(
      kGamePlayPref, std::make_shared<ReportDictionary>(ReportDictionary{{kGamePlayPref, total}}));
  stretchStart = engine::WallClock::Now();
  started = true;
  session_events::SendOpen(false);
}

void ShushuSdkMgr::CloseStretch() {
  if (!started) return;
  const engine::DateTime now = engine::WallClock::Now();
  session_events::SendClose(static_cast<double>(now.ToUnixMillis() - stretchStart.ToUnixMillis()) /
                            1000.0);
  // Restarting here keeps time from being sent twice: a pause at 60 seconds and a quit 5 seconds
  // later send 60 and 5.
  stretchStart = now;
}

void ShushuSdkMgr::OnApplicationPause(bool paused) {
  if (paused) {
    CloseStretch();
    ++pauses;
    return;
  }
  // Time spent in the background is left out of the next duration.
  stretchStart = engine::WallClock::Now();
  if (started) session_events::SendOpen(pauses > 0);
}

void ShushuSdkMgr::OnApplicationQuit() { CloseStretch(); }
