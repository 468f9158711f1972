#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/analytics/event_data_type.h"

// The ad side's reports that bypass the tracking switch, and the app-open gate's holds.
namespace ad_reports {

// Straight to the report queues of the given services (Firebase unless told).
void Firebase(const std::string& name, const nlohmann::ordered_json& properties,
              const std::vector<FireEventType>& services = {FireEventType::Firebase});
void ThinkingData(const std::string& name, const nlohmann::ordered_json& properties);
// Adds 1 to the saved count of that name and queues the user property with the new count.
void CountShow(const std::string& preference);

// Keeps app-open ads back for the seconds (while a full-screen ad runs).
void HoldOpenAds(int seconds);
void ReleaseOpenAds();

// The SDK settings' two interstitial units in turn.
bool UseInterAdDoubleId();

}  // namespace ad_reports
