/*
 * Counts ad revenue in saved preferences and fires events when totals cross limits. Totals are
 * loaded, increased and saved within each call, so they carry over between runs. The country
 * thresholds in revenueDic start from built-in rows, are replaced by the saved or packaged table
 * in InitVirada, and again if the download holds a usable row. Only the daily event reads that
 * table; the two small accumulators use fixed thresholds.
 */
#include "services/analytics/virada.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/net/web_request.h"
#include "engine/routine/waits.h"
#include "engine/time/wall_clock.h"
#include "framework/core/utils.h"
#include "framework/data/invariant_number.h"
#include "services/analytics/analytic_helper.h"
#include "services/sdk/zelk_sdk_controller.h"

ENGINE_REGISTER(Virada);

using ZelkGameLibs::AnalyticHelper;

namespace {
constexpr const char* kYearPref = "lastRevDate_Year";
constexpr const char* kMonthPref = "lastRevDate_Month";
constexpr const char* kDayPref = "lastRevDate_Day";
// The thresholds are single-precision values, widened.
const double kThreshold001 = static_cast<double>(0.01f);
const double kThreshold005 = static_cast<double>(0.05f);

// A saved double: its invariant text (a comma read as a point); 0 when absent or unreadable.
double LoadDouble(const char* key, const std::string& errorPrefix) {
  std::string text = engine::PlayerPrefs::GetString(key, "");
  if (text.empty()) return 0;
  std::replace(text.begin(), text.end(), ',', '.');
  double value = 0;
  std::string error;
  // Text that parses to infinity or NaN is refused as well, since adding revenue to it could never
  // bring the total back to a finite number.
  if (!Corvel::csv::ParseInvariant(text, value, error) || !std::isfinite(value)) {
    engine::Log::Error(errorPrefix + text);
    return 0;
  }
  return value;
}
void SaveDouble(const char* key, double value) {
  engine::PlayerPrefs::SetString(key, Corvel::csv::ShortestText(value));
}

ReportParam ValueParam(double value) {
  return std::make_shared<ReportDictionary>(ReportDictionary{{"value", value}});
}
ReportParam RevenueParam(double value) {
  return std::make_shared<ReportDictionary>(
      ReportDictionary{{"value", value}, {"currency", std::string("USD")}});
}

engine::DateTime LastResetDay() {
  engine::DateTime day{engine::PlayerPrefs::GetInt(kYearPref, 2000),
                       engine::PlayerPrefs::GetInt(kMonthPref, 1),
                       engine::PlayerPrefs::GetInt(kDayPref, 1)};
  // The range checks alone would let 31 February through; comparing the day after AddDays(0)
  // rejects a date that calendar arithmetic moves to another day.
  const bool valid = day.month >= 1 && day.month <= 12 && day.day >= 1 && day.day <= 31 &&
                     day.year >= 1 && day.year <= 9999 && day.AddDays(0).day == day.day;
  return valid ? day : engine::DateTime{2000, 1, 1};
}
}  // namespace

Virada::Virada()
    : revenueDic{{"US", {0.305, 0.193, 0.136, 0.1, 0.073}},
                 {"VN", {0.049, 0.03, 0.02, 0.015, 0.011}},
                 {"RU", {0.053, 0.033, 0.023, 0.017, 0.012}}} {}

// Writes `out` only when the text is a JSON object. True can still come with an empty table, when
// every row was skipped, so callers test table.empty() too.
bool Virada::ReadTable(const std::string& text, const std::string& source, ViradaTable& out) const {
  const ViradaTableRead read = ReadViradaTable(text);
  if (!read.parsed) {
    engine::Log::Error("Virada: the threshold table from " + source + " is " + read.error);
    return false;
  }
  for (const std::string& row : read.skipped)
    engine::Log::Error("Virada: skipped a threshold row from " + source +
                       " that is not five numbers: " + row.substr(0, 120));
  out = read.table;
  return true;
}

void Virada::InitVirada() {
  std::string json = engine::PlayerPrefs::GetString(kTablePref, "");
  ViradaTable table;
  // A saved copy that is missing, unreadable or without a good row falls back to the packaged
  // asset.
  if (json.empty() || !ReadTable(json, "the saved copy", table) || table.empty()) {
    auto* packaged = engine::Resources::Load<engine::TextAsset>(kTablePath);
    json = packaged ? std::string(packaged->text()) : std::string();
    if (!packaged)
      engine::Log::Error(std::string("Virada: the packaged table \"") + kTablePath +
                         ".json\" is missing");
    if (packaged && ReadTable(json, "the packaged table", table) && !table.empty()) {
      // Stores the good rows only, so the next start reads them from the preference without
      // loading the asset.
      engine::PlayerPrefs::SetString(kTablePref, ViradaTableText(table));
    }
  }
  // With neither source usable, the US, VN and RU rows from the constructor stay in force.
  if (!table.empty()) revenueDic = std::move(table);
  const ZelkSdkController* controller = ZelkSdkController::Instance();
  const std::string url =
      controller && controller->ZelkSdkData ? controller->ZelkSdkData->viradaUrl : std::string();
  // Without a controller or its settings the address is empty; the coroutine then logs that and
  // ends without a request.
  StartCoroutine(RequestRevenueTable(url));
}

// The address is taken by value because the coroutine outlives the caller's local string.
engine::Routine Virada::RequestRevenueTable(std::string url) {
  // The object can be destroyed while the download is pending, so a Ref is held and tested after
  // the wait, before any member is touched.
  engine::Ref<Virada> self(this);
  // Data from outside: only over TLS, whose certificates the web request always checks.
  if (url.rfind("https://", 0) != 0) {
    engine::Log::Error(
        "Virada: the threshold table address is not https; the table is not updated");
    co_return;
  }
  std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
  // Limits the response to 1 MiB.
  request->maxResponseBytes = 1024 * 1024;
  request->SendWebRequest();
  const engine::WaitForSecondsRealtime poll(0.1f);
  while (!request->isDone()) co_await poll;
  if (!self) co_return;
  if (request->result() != engine::WebRequestResult::Success) {
    engine::Log::Warning("Virada: the threshold table was not updated: " + request->error());
    co_return;
  }
  self->ApplyRemoteTable(request->downloadHandler().text());
}

bool Virada::ApplyRemoteTable(const std::string& text) {
  ViradaTable table;
  if (!ReadTable(text, "the remote table", table))
    engine::Log::Error("Error getting response: not a table");
  // Covers both failures: text that is no table leaves `table` empty, just as a table without a
  // good row does.
  if (table.empty()) return false;
  revenueDic = table;
  // InitVirada tries this preference first, so the downloaded table also serves the next start,
  // even offline.
  engine::PlayerPrefs::SetString(kTablePref, ViradaTableText(table));
  return true;
}

// Adds one impression to both accumulators and sends whatever became due. With impressions of
// 0.004, the first accumulator goes 0.004, 0.008, 0.012; the third passes 0.01, sends 0.012 and
// resets to 0, while the second keeps 0.012 and goes on towards 0.05. The whole total is sent, so
// no remainder is carried over.
void Virada::ImpressionSuccessRevenue001Event(double revenue) {
  if (!std::isfinite(revenue) || revenue < 0) {
    engine::Log::Error("Virada: an impression revenue of " + Corvel::csv::ShortestText(revenue) +
                       " is not counted");
    return;
  }
  double total001 = LoadDouble(kRevenue001Pref, "Total_Ads_Revenue_001 GetString error") + revenue;
  double total005 = LoadDouble(kRevenue005Pref, "Total_Ads_Revenue_005 GetString error") + revenue;
  // Both sums are saved before any check, so the paths below only need to write the resets.
  SaveDouble(kRevenue001Pref, total001);
  SaveDouble(kRevenue005Pref, total005);

  // An anomalous total sends no threshold event. The accumulators can differ: with 0.009 and 0
  // saved, an impression of 3.995 gives 4.004 and 3.995, so only the first is reset and the second
  // waits for the next impression.
  if (total001 >= kAnomalous) {
    AnalyticHelper::FireEvent("tachi_error", ValueParam(total001), {FireEventType::ShuShu});
    SaveDouble(kRevenue001Pref, 0);
    // The same impression made the other accumulator anomalous too: one report resets both.
    if (total005 >= kAnomalous) SaveDouble(kRevenue005Pref, 0);
    return;
  }
  if (total001 >= kThreshold001) {
    AnalyticHelper::QueueFirebaseEvent("Total_Ads_Revenue_001", RevenueParam(total001));
    // On Android the ShuShu copy of this event is left out; the Firebase one is queued on every
    // platform.
    if (engine::Application::platform() != engine::RuntimePlatform::Android)
      AnalyticHelper::FireEvent("total_ads_revenue_001", ValueParam(total001),
                                {FireEventType::ShuShu});
    SaveDouble(kRevenue001Pref, 0);
  }
  // Reached with the first total below 4: saved totals of 0 and 0.04 plus an impression of 3.97
  // give 3.97, sent above as a normal event, and 4.01, reported here.
  if (total005 >= kAnomalous) {
    AnalyticHelper::FireEvent("tachi_error", ValueParam(total005), {FireEventType::ShuShu});
    SaveDouble(kRevenue005Pref, 0);
  } else if (total005 >= kThreshold005) {
    AnalyticHelper::QueueFirebaseEvent("Total_Ads_Revenue_005", RevenueParam(total005));
    AnalyticHelper::FireEvent("Total_Ads_Revenue_005", nullptr, {FireEventType::Appflyers});
    SaveDouble(kRevenue005Pref, 0);
  }
}

// Sends the impression itself, then adds it to the day's total and compares that with the
// country's row. At most one threshold event goes out per call.
void Virada::ImpressionSuccessEvent(double revenue) {
  if (!std::isfinite(revenue) || revenue < 0) return;
  // The revenue goes out as text, not as a number, in both events.
  const std::string text = Corvel::csv::ShortestText(revenue);
  AnalyticHelper::FireEvent("Ad_Impression_Revenue",
                            std::make_shared<ReportDictionary>(ReportDictionary{{"value", text}}),
                            {FireEventType::Firebase});
  AnalyticHelper::FireEvent("Ad_Impression_Revenue",
                            std::make_shared<ReportDictionary>(ReportDictionary{{"value", text}}),
                            {FireEventType::Appflyers});
  // A country without a row stops here, so its impressions are not added to the day's total
  // either.
  auto row = revenueDic.find(ZelkGameLibs::Utils::GetCountryCode());
  if (row == revenueDic.end()) {
    engine::Log::Info("impressionData == null");
    return;
  }
  const engine::DateTime today = engine::WallClock::Now();
  // The first counted impression of a new day clears the total and sets the index back to 4, the
  // last and lowest threshold in the built-in rows.
  if (ZelkGameLibs::Utils::IsNewerDay(today, LastResetDay())) {
    SaveDouble(kDayRevenuePref, 0);
    engine::PlayerPrefs::SetInt(kUpIndexPref, 4);
    engine::PlayerPrefs::SetInt(kYearPref, today.year);
    engine::PlayerPrefs::SetInt(kMonthPref, today.month);
    engine::PlayerPrefs::SetInt(kDayPref, today.day);
  }
  const double total = LoadDouble(kDayRevenuePref, "totalRevenue GetString error") + revenue;
  SaveDouble(kDayRevenuePref, total);
  const int index = engine::PlayerPrefs::GetInt(kUpIndexPref, 4);
  // The index walks from 4 down to 0. For US, a total of 0.08 exceeds 0.073 at index 4 and sends
  // Top50Percent; index 3 then needs more than 0.1 for Top40Percent. After Top10Percent the index
  // is -1, which ends the events until the next day. The size check also guards against a saved
  // index outside the row.
  if (index < 0 || index >= static_cast<int>(row->second.size()) || !(total > row->second[index]))
    return;
  AnalyticHelper::FireEvent("AdLTV_OneDay_Top" + std::to_string(index * 10 + 10) + "Percent",
                            RevenueParam(total),
                            {FireEventType::Firebase, FireEventType::Appflyers});
  // Moves one step only: a first impression of 0.4 passes all five US thresholds but sends just
  // Top50Percent, and later impressions send the rest one by one.
  engine::PlayerPrefs::SetInt(kUpIndexPref, index - 1);
}
