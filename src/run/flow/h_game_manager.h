#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/runtime_platform.h"
#include "engine/assets/sprite.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "progression/songs/song_manager.h"
#include "run/core/run_core_links.h"
#include "run/flow/quality_tier.h"

class GameCore;
class LocalizationSetting;

// The app-wide game flow manager on the persistent object "[GameManager]": the start-up
// sequence, the current level, the coin balance, the language's texts and sprites, the touch
// layer's pointer state, and the only way into a song's run (the play entries clear the old run
// and prepare the new one behind the lobby). It takes the run core's end-of-run step itself.
class HGameManager : public engine::Behaviour, public run_links::Flow {
  ENGINE_OBJECT(HGameManager, engine::Behaviour)

 public:
  using SongItemPtr = SongManager::SongItemPtr;

  static constexpr const char* kObjectName = "[GameManager]";
  static constexpr const char* kGameCoreTemplate = "Core/GameCore";
  static constexpr const char* kLanguageSaveKey = "HGameLanguageSet";
  static constexpr const char* kDownloadFailedKey = "Download failed";

  // Made on first access; never null while the app runs.
  static HGameManager* Instance();
  // The manager if it exists; never makes one. For callers that may run while the app quits
  // (teardown, unsubscribing).
  static HGameManager* InstanceOrNull();
  void Awake() override;
  void OnDestroy() override;

  // ---- start-up ----
  // Saves, level and coins, country, quality tier, languages, the run core and the SDK root,
  // then the catalogue, buffs, notifications; one step per frame or awaited routine.
  engine::Routine Init_GameManager();

  // ---- language ----
  // Raised after the current text and sprite tables were replaced (main thread).
  static engine::Event<void()>& OnUpdateLocalization();
  // The text of the key in the current language; none when missing or before any table.
  static std::optional<std::string> GetString(const std::string& key);
  // The text of the key, or the key itself when it has none (toasts of localized keys).
  static std::string GetStringOrKey(const std::string& key);
  // The sprite of the key in the current sprite table; null when missing.
  static engine::Sprite* GetSpirte(const std::string& key);
  // The language's display name from the localization asset, or the key itself.
  static std::string GetLocalizationDisName(const std::string& languageKey);
  // Reloads both tables for LocalizationKey (a code the asset does not list reads "en"),
  // raises OnUpdateLocalization and unloads what is no longer used.
  static void UpdateLocalizationSetting();
  // Replaces both tables (the sprite table is the language's own, or that of "en"), then
  // raises OnUpdateLocalization.
  static void SetLocalizationTables(std::map<std::string, std::string> keys,
                                    std::map<std::string, engine::Ref<engine::Sprite>> sprites);
  // The code of a device language; "unknown" for Unknown, "" for any language past it.
  static std::string DeviceLanguageCode(engine::SystemLanguage language);
  // The saved choice when the asset lists it, else the device language's code when listed,
  // else "en".
  static std::string ChooseLanguage();
  static const std::map<std::string, std::string>& CurrestKeys();
  static const std::map<std::string, engine::Ref<engine::Sprite>>& CurrestSprites();
  static const std::string& LocalizationKey();
  static void set_LocalizationKey(std::string key);
  static LocalizationSetting* localizationSetting();

  // ---- device ----
  static int QualityLevel();
  static void set_QualityLevel(int tier);
  // Start-up step: the tier from the system memory, with its frame rate and quality level.
  static QualityTier ApplyQualityTier();
  static const std::string& CountryCode();
  // The A/B group: its save key ("AB_TestVar_" + the app version) and index, set at start-up.
  static const std::string& ABTestKeyValue();
  static void set_ABTestKeyValue(std::string key);
  static int ABTestIndex();
  static void set_ABTestIndex(int index);

  // ---- level ----
  static int currentLevel();
  static void set_currentLevel(int level);
  static int lastLevel();
  static void set_lastLevel(int level);

  // ---- coins ----
  // The coin balance, saved as "GameCoin" in the game-info record.
  static int GameCoin();
  static void set_GameCoin(int coins);
  // The only way coins are paid or taken: balance += delta (no lower bound, callers check
  // first; held within the 32-bit range), saved and written to the game-info file, then
  // "OnCoinUpdate" is sent.
  static void ChangeCoin(int delta);
  static std::string GetCoinString();
  // Up to 9999 the number, then whole thousands "K", millions "M" or thousand millions "G"
  // (rounded down, so -12345 is "-13K").
  static std::string ConvertToKMG(int n);

  // ---- play entries ----
  // Forbids app-open ads for now and starts the prepared run.
  void GameStart(SongItemPtr song);
  // Download (behind "UI_Loading2"), then EnterGame; a failed download stops there.
  void StartPlayGame_Normal(SongItemPtr song);
  // The same, falling back to the packaged songs after a failed download.
  void StartPlayGameWithNext(SongItemPtr song);
  // The same with the caller's download callback (none: the caller follows the song
  // manager's download events).
  void StartPlayGame(SongItemPtr song, SongManager::DownloadCallBack callback);
  // Back to the lobby over a freshly prepared run of the song. One at a time: an entry while
  // another is under way is logged and ignored.
  engine::Routine EnterGame(SongItemPtr song, std::string error);
  void DownloadCallback_Normal(SongItemPtr song, std::string error);
  void DownloadCallback_Next(SongItemPtr song, std::string error);
  // The next fallback index after a failed download (over the app's life).
  static int& lastIndex();
  // After a failed download: the tip "Download failed" and the catalogue's song at `index`
  // (wrapped to 0 once it reaches the start index), not downloaded; `index` moves on. Null,
  // after the tip again, when there is no such song. The jump is logged as `logAs`.
  static SongItemPtr TakeFallbackSong(int& index, engine::LogType logAs = engine::LogType::Info);
  // True from an accepted EnterGame until its last step.
  bool entering() const { return entering_; }

  // ---- run relays ----
  void Pasuse();
  void Continue();
  void Faild(const std::string& reason);
  // Decides finishShowHero at every finish.
  void OnGameFinish() override;

  // ---- touch relays ----
  static void CallPointerDown();
  static void CallPointerUp();

  // World position to a position on the UI canvas (the root scaler's reference units).
  static engine::Vector2 WorldPosToUIPosition(const engine::Vector3& world);

  // ---- instance fields ----
  engine::Ref<GameCore> core;
  bool inited = false;
  bool finishShowHero = false;
  engine::Event<void()> onPointerDown;
  engine::Event<void()> onPointerUp;
  // The current drag, written by the touch layer (screen pixels).
  engine::Vector2 delta;
  engine::Vector2 startPos;
  engine::Vector2 currentPos;
  bool press = false;
  std::string Language;

 private:
  // Waits for a running download, shows "UI_Loading2", then downloads with progress.
  engine::Routine PlayGameCon(SongItemPtr song, SongManager::DownloadCallBack callback);
  // The SDK root, the run core and the rules beside it, started in that order.
  engine::Routine InitSdkAndRunCore();
  void ChooseAbGroup();

  bool entering_ = false;
};
