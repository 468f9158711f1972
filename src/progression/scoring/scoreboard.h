#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progression/songs/song_item.h"
#include "progression/songs/value_multiple.h"

class PointInstance;

// The score board of the song being played: score, combo and the coins of this run, stars and
// boss gems, the fail that waits for a revive, and the end-of-run flow (level advance, super
// card, interstitial, best score and stars, result screen or replay). A static class whose
// state lives per engine world. Main thread only.
class Scoreboard {
 public:
  using SongItemPtr = std::shared_ptr<SongItem>;

  Scoreboard() = delete;

  // ---- run state ----
  static float& score();
  static int& combo();
  static int& maxCombo();
  // Coins picked up in this run; the result screen pays them out.
  static int& gameinCoin();
  // The combo multiple table, ascending by value; absent when the catalogue has none.
  static std::optional<std::vector<ValueMultiple>>& comboMultiples();
  // The last run that reached OnFinish ended broken (a fail that was not revived).
  static bool& breakGame();
  // The song of that run, handled by the end-of-run flow.
  static SongItemPtr& waitHandleSongItem();
  // The current level when the last run finished, before any advance.
  static int& FinishLevel();
  static bool& newBestScore();
  static float& ReviveTimer();
  static bool& revived();

  // ---- scoring ----
  // Copies the catalogue's combo table and sorts it; once at start-up.
  static void Init();
  // Resets the run when it is placed.
  static void OnGameInit();
  // Scores one fired point with its type's score.
  static void ScoreChange(float score, PointInstance* point);
  static void CoinChange(int coin);
  static void SetCoin(int coin);
  static void ComboBreak();
  // 1 without a table, else the Multiple of the last row whose value is below combo.
  static float GetComboMultiple(int combo);
  // Stars earned so far: leading star nodes the song time has passed.
  static int GetCupCount(const SongItemPtr& song);
  static float GetBossGemCount();

  // ---- fail and revive ----
  // Opens the revive offer after the fail animation.
  static void OnFaild();
  static void Revive(const std::string& source);
  static void ReviveFormCoin();
  static void ReviveADClick();
  // The revive offer was closed: the run ends broken.
  static void GameFaildOnNext();
  static void ReviveTimeOut();

  // ---- end of run ----
  // Records FinishLevel; advances the level when the song is the current level's song.
  static void SkipLevel(const SongItemPtr& song);
  static void OnFinish(const SongItemPtr& song, bool breakGame);
  static void DoAdsAndNext(bool breakGame, bool ignore);
  // The single exit of the end-of-run flow; acts once per finished run.
  static void InterstitialCallback();
};
