#pragma once
#include <string>

#include "engine/routine/routine.h"
#include "framework/core/mono_singleton.h"
#include "services/analytics/virada_table.h"

// Turns the revenue of single ad impressions into the ad-revenue events: each impression is
// added to two saved accumulators, and an accumulator that passes its threshold (0.01 and 0.05
// US dollars) sends its event and starts again. The revenue events wait in the Firebase report
// queue until Firebase is ready. Also keeps the daily revenue thresholds by country: the packaged
// table, a saved copy and a remote update over verified HTTPS, read as data only.
class Virada : public ZelkGameLibs::MonoSingleton<Virada> {
  ENGINE_OBJECT(Virada, ZelkGameLibs::MonoSingleton<Virada>)

  // The packaged table, the text asset "LocalData/Virada.json".
  static constexpr const char* kTablePath = "LocalData/Virada";
  static constexpr const char* kRevenue001Pref = "Total_Ads_Revenue";
  static constexpr const char* kRevenue005Pref = "Total_Ads_Revenue005";
  static constexpr const char* kDayRevenuePref = "totalRevenue";
  static constexpr const char* kUpIndexPref = "UpRevenueIndex";
  static constexpr const char* kTablePref = "Virada_Json_Data";
  // An accumulator this high comes from an anomalous impression: it is reported and reset.
  static constexpr double kAnomalous = 4;

  Virada();

  // Once, from the ad wrapper's start: the saved or packaged table, then the remote update.
  void InitVirada();
  // Every paid impression, in US dollars.
  void ImpressionSuccessRevenue001Event(double revenue);
  // The daily top-percent event; offered, nothing in the game calls it.
  void ImpressionSuccessEvent(double revenue);

  // A remote table's text: with at least one good row it replaces the table and the saved
  // copy (its good rows only); otherwise nothing changes. False when nothing changed.
  bool ApplyRemoteTable(const std::string& text);

  ViradaTable revenueDic;

 private:
  engine::Routine RequestRevenueTable(std::string url);
  // Rows of a table text, the skipped ones logged; false when the text is no table at all.
  bool ReadTable(const std::string& text, const std::string& source, ViradaTable& out) const;
};
