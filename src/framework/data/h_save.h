#pragma once
#include <exception>
#include <memory>
#include <string>

#include "engine/routine/routine.h"
#include "framework/data/save_base.h"
#include "framework/data/save_song_state.h"
#include "progression/songs/song_state.h"

// The game's five save records, each one JSON file in the persistent data folder. Load reads
// them once (one file per frame); reads and writes then change memory only, and a record
// reaches its file when its owner calls Save. Files are replaced atomically: a failed write
// keeps the old file whole. Every failure is reported through AnalyticDataHelper.LogException
// and gives the caller's default; nothing is raised. Main thread only.
class HSave {
 public:
  enum class SaveType { eDefault = 0, eGameInfo = 1, eSongState = 2, eHeroInfo = 3, eSongRandomState = 4, eCarInfo = 5 };

  static constexpr int ERROR_HANDLE_DISK_FULL = 39;
  static constexpr int ERROR_DISK_FULL = 112;

  // Sets the five paths and loads the five records, one file per frame; run it to its end
  // before anything reads a save. A missing, empty or broken file gives an empty record (a
  // broken one is reported and stays until the next Save of that record replaces it).
  static engine::Routine Load();

  // Writes the whole record to its file.
  static void Save(SaveType type);

  // In memory: add or replace the key in that map of the record.
  static void SaveString(const std::string& key, const std::string& value, SaveType type);
  static void SaveInt(const std::string& key, int value, SaveType type);
  static void SaveFloat(const std::string& key, float value, SaveType type);
  static void SaveBool(const std::string& key, bool value, SaveType type);
  static std::string LoadString(const std::string& key, SaveType type);
  static int LoadInt(const std::string& key, int defaultValue, SaveType type);
  static bool LoadBool(const std::string& key, bool defaultValue, SaveType type);
  static bool KeyExists(const std::string& key, SaveType type);

  static void SaveSongState(const std::string& songName, std::shared_ptr<SongState> state);
  // The stored object itself, or null.
  static std::shared_ptr<SongState> LoadSongState(const std::string& songName);

  // Deletes the five files; the records in memory stay, so the next Save writes them again.
  static void DeleteAllKey();

  // A full disk: a result code whose low 16 bits are 39 or 112, or an error the platform
  // gives for a full disk or an exceeded quota.
  static bool IsDiskFull(int resultCode);
  static bool IsDiskFull(const std::exception& error);

  static const std::string& GameInfoPath();
  static const std::string& SongStatePath();
  static const std::string& SongRandomStatePath();
  static const std::string& HeroInfoPath();
  static const std::string& CarInfoPath();
  // Null until Load has reached them.
  static Save_GameInfo* sGameInfo();
  static Save_SongState* sSongState();
  static Save_SongRandomState* sSongRandomState();
  static Save_HeroInfo* sHeroInfo();
  static Save_CarInfo* sCarInfo();

  static std::string GetPath(SaveType type);      // "" for eDefault
  static std::string GetData(SaveType type);      // the record's JSON, "" for eDefault or absent
  static Save_Base* GetSaveBase(SaveType type);   // null for eDefault or absent
  static void Delete(const std::string& path);    // when the file exists
  static const char* TypeName(SaveType type);     // "eGameInfo"
};
