/*
 * Draws a weighted A/B group from a settings asset and keeps the result per app version.
 * GetABTestGroup looks for a saved group first and loads the asset only when there is none, so
 * changed weights do not move a player within a version. Problems go through ReportError to the
 * analytics front, and the caller's index is kept.
 */
#include "services/analytics/ab_test_setting.h"

#include <cstdint>
#include <exception>

#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/math/random.h"
#include "framework/data/h_save.h"
#include "services/analytics/analytic_data_helper.h"

ENGINE_REGISTER(ABTestSetting);

namespace {
void ReportError(const std::string& text) {
  EventProperties properties = EventProperties::object();
  properties["ErrorInfo"] = text;
  AnalyticDataHelper::Track(Event_DataType::abTestError, std::move(properties));
}
}  // namespace

const std::array<std::string, 26>& ABTestSetting::VerString() {
  static const std::array<std::string, 26> letters = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                      "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                      "S", "T", "U", "V", "W", "X", "Y", "Z"};
  return letters;
}

std::string ABTestSetting::Letter(int index) {
  if (index < 0 || index >= static_cast<int>(VerString().size())) return "";
  return VerString()[static_cast<size_t>(index)];
}

void ABTestSetting::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("weights", weights);
}

std::optional<ABTestWeight> ABTestSetting::GetABTestForRamdow() const {
  long long total = 0;
  for (const ABTestWeight& w : weights) total += w.weights;
  if (weights.empty() || total <= 0) {
    ReportError(weights.empty() ? "ABTestSetting has no weights"
                                : "ABTestSetting weights add up to " + std::to_string(total));
    return std::nullopt;
  }
  // The sum is 64-bit so that large weights cannot overflow it, but Range takes an int, hence the
  // cap.
  if (total > INT32_MAX) total = INT32_MAX;
  long long r = engine::Random::Range(0, static_cast<int>(total));
  for (const ABTestWeight& w : weights) {
    // With weights 1 and 3 the total is 4: r = 0 picks the first group; r = 2 fails 2 < 1, becomes
    // 1, and 1 < 3 picks the second.
    if (r < w.weights) return w;
    r -= w.weights;
  }
  return weights.front();
}

std::string ABTestSetting::SaveKey() { return kKeyPrefix + engine::Application::version(); }

int ABTestSetting::GetABTestGroup(int currentIndex) {
  try {
    const std::string key = SaveKey();
    if (HSave::KeyExists(key, HSave::SaveType::eGameInfo))
      return HSave::LoadInt(key, currentIndex, HSave::SaveType::eGameInfo);
    auto* setting = engine::Resources::Load<ABTestSetting>(kResourcePath);
    if (!setting) {
      ReportError(std::string("ABTestSetting is missing: ") + kResourcePath);
      return currentIndex;
    }
    const std::optional<ABTestWeight> drawn = setting->GetABTestForRamdow();
    // Nothing is saved here, so the next start tries the draw again.
    if (!drawn) return currentIndex;
    HSave::SaveInt(key, drawn->Index, HSave::SaveType::eGameInfo);
    // The drawn group is a copy, so it stays valid after the asset is unloaded.
    engine::Resources::UnloadAsset(setting);
    HSave::Save(HSave::SaveType::eGameInfo);
    return drawn->Index;
  } catch (const std::exception& e) {
    ReportError(e.what());
    return currentIndex;
  }
}
