#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "run/flow/quality_tier.h"

// The app-wide game flow manager on the persistent object "[GameManager]". This first version
// holds what the framework and UI read: the current level, the quality tier and the current
// language's text and sprite tables (filled by the localization tables through
// SetLocalizationTables); the start-up sequence and the play entry come with the game flow.
class HGameManager : public engine::Behaviour {
  ENGINE_OBJECT(HGameManager, engine::Behaviour)

  static constexpr const char* kObjectName = "[GameManager]";

  // Made on first access; never null while the app runs.
  static HGameManager* Instance();
  void Awake() override;

  // Raised after the current text and sprite tables were replaced (main thread).
  static engine::Event<void()>& OnUpdateLocalization();
  // The text of the key in the current language; none when missing or before any table.
  static std::optional<std::string> GetString(const std::string& key);
  // The sprite of the key in the current sprite table; null when missing.
  static engine::Sprite* GetSpirte(const std::string& key);
  // Replaces both tables (the sprite table is the language's own, or that of "en"), then
  // raises OnUpdateLocalization.
  static void SetLocalizationTables(std::map<std::string, std::string> keys,
                                    std::map<std::string, engine::Ref<engine::Sprite>> sprites);
  static const std::map<std::string, std::string>& CurrestKeys();
  static const std::map<std::string, engine::Ref<engine::Sprite>>& CurrestSprites();
  static const std::string& LocalizationKey();
  static void set_LocalizationKey(std::string key);

  static int QualityLevel();
  static void set_QualityLevel(int tier);
  // Start-up step: the tier from the system memory, with its frame rate and quality level.
  static QualityTier ApplyQualityTier();

  static int currentLevel();
  static void set_currentLevel(int level);
  static int lastLevel();
  static void set_lastLevel(int level);

  // The coin balance, saved as "GameCoin" in the game-info record.
  static int GameCoin();
  static void set_GameCoin(int coins);
  // The only way coins are paid or taken: balance += delta (no lower bound, callers check
  // first), saved and written to the game-info file, then "OnCoinUpdate" is sent.
  static void ChangeCoin(int delta);

  // The A/B group: its save key ("AB_TestVar_" + app version) and index, set at start-up.
  static const std::string& ABTestKeyValue();
  static void set_ABTestKeyValue(std::string key);
  static int ABTestIndex();
  static void set_ABTestIndex(int index);
};
