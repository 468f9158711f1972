#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/core/fields.h"

// One A/B group with its relative weight.
struct ABTestWeight {
  int Index = 0;        // the group index, 0 to 25
  std::string disName;  // a label for the editor
  int weights = 1;

  void Fields(engine::FieldVisitor& v) {
    v("Index", Index);
    v("disName", disName);
    v("weights", weights);
  }
};

// The A/B groups ("Setting/ABTestSetting"). A group is drawn once per app version and kept in
// the game-info record under "AB_TestVar_" + version.
class ABTestSetting : public engine::SettingsAsset {
  ENGINE_OBJECT(ABTestSetting, engine::SettingsAsset)

  static constexpr const char* kResourcePath = "Setting/ABTestSetting";
  static constexpr const char* kKeyPrefix = "AB_TestVar_";
  // The group letters, by index.
  static const std::array<std::string, 26>& VerString();
  // The letter of a group index; "" outside 0..25.
  static std::string Letter(int index);

  void Fields(engine::FieldVisitor& v) override;

  // A weighted draw from the engine's random source: r in [0, total), walking the list. With
  // no weights or a total of 0 or less there is nothing to draw: "abTestError" is tracked and
  // none is returned.
  std::optional<ABTestWeight> GetABTestForRamdow() const;

  // The start-up step: the group saved for this app version, or a new draw that is saved (the
  // game-info record is written). Any failure tracks "abTestError" and gives `currentIndex`.
  static int GetABTestGroup(int currentIndex);
  static std::string SaveKey();

  std::vector<ABTestWeight> weights;
};
