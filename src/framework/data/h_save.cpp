/*
 * Keeps the five save records in memory and moves them between there and their files. Load sets
 * the paths and fills the store record by record, spread over frames; until it has run, the paths
 * are empty and the records null. The keyed reads and writes find their record through GetSaveBase
 * and touch memory only, while Save turns a whole record into JSON and writes it out. Most
 * operations run inside Guarded, which turns an exception into a report and a fallback value, so a
 * caller gets no sign of a failure beyond that value.
 */
#include "framework/data/h_save.h"

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/file_io.h"
#include "engine/core/log.h"
#include "framework/core/world_local.h"
#include "framework/data/save_record_reader.h"
#include "services/analytics/analytic_data_helper.h"

namespace {

// Owns the records; the pointers handed out by HSave are borrowed from here.
struct SaveStore {
  std::string GameInfoPath, SongStatePath, SongRandomStatePath, HeroInfoPath, CarInfoPath;
  std::unique_ptr<Save_GameInfo> sGameInfo;
  std::unique_ptr<Save_SongState> sSongState;
  std::unique_ptr<Save_SongRandomState> sSongRandomState;
  std::unique_ptr<Save_HeroInfo> sHeroInfo;
  std::unique_ptr<Save_CarInfo> sCarInfo;
};
SaveStore& Store() { return framework::WorldLocal<SaveStore>(); }

void Report(const std::exception& error) { AnalyticDataHelper::LogException(error); }

// Wrapped in an exception so that plain messages take the same reporting path.
void Report(const std::string& message) { Report(std::runtime_error(message)); }

// Runs a store operation; anything it raises is reported and `fallback` returned.
template <class R, class F>
R Guarded(R fallback, F&& body) {
  // The fallback is returned after either handler. The second one catches what does not derive
  // from std::exception, which has no message to pass on.
  try {
    return body();
  } catch (const std::exception& e) {
    Report(e);
  } catch (...) {
    Report("HSave: unknown error");
  }
  return fallback;
}

template <class F>
void Guarded(F&& body) {
  // The dummy 0 serves as result and fallback, so that operations without a result share the
  // handlers above.
  Guarded(0, [&] {
    body();
    return 0;
  });
}

// A record from its file's text; an empty or null text gives a new empty record. A broken text
// is reported (and logged) and gives an empty record too.
template <class T>
std::unique_ptr<T> RecordFromText(const std::string& path, const std::string& text) {
  std::unique_ptr<T> record;
  try {
    std::vector<std::string> skipped;
    // Entries of the wrong kind are collected in `skipped` and reported together; the rest of the
    // record is kept.
    record = framework::ReadSaveRecord<T>(text, skipped);
    if (!skipped.empty()) {
      std::string list;
      for (const std::string& entry : skipped) list += (list.empty() ? "" : ", ") + entry;
      engine::Log::Error("HSave: " + path + ": entries of the wrong kind were left out: " + list);
      Report("HSave: " + path + ": entries of the wrong kind were left out: " + list);
    }
  } catch (const std::exception& e) {
    engine::Log::Error("HSave: " + path + " is broken and loads as an empty record: " + e.what());
    Report(std::runtime_error("HSave: cannot read " + path + ": " + e.what()));
    // Drops a record that was already read if the exception came after the assignment, for example
    // while reporting.
    record.reset();
  }
  // Never null, so after Load each record can be used without a check for a missing file.
  return record ? std::move(record) : std::make_unique<T>();
}

// The whole text of a file, "" (reported) when it cannot be read.
std::string ReadText(const std::string& path) {
  std::string error;
  std::optional<std::string> text = engine::ReadWholeFile(path, &error);
  if (text) return std::move(*text);
  engine::Log::Error("HSave: " + error);
  Report("HSave: " + error);
  // RecordFromText turns this empty text into an empty record, so an unreadable file does not stop
  // Load.
  return {};
}

// A record that is not the game info: its file when it exists, else a new empty record.
template <class T>
std::unique_ptr<T> LoadRecordFile(const std::string& path) {
  // A missing file is an ordinary case and is not reported, unlike a file that exists but cannot
  // be read.
  if (!engine::FileExists(path)) return std::make_unique<T>();
  return RecordFromText<T>(path, ReadText(path));
}

}  // namespace

// A coroutine that gives up the frame between records, so the accessors of later records still
// return null while it is under way. Running it again replaces each record and destroys the old
// one, which ends the pointers obtained earlier.
engine::Routine HSave::Load() {
  {
    // The reference is confined to this block so that none is held across a wait; the code below
    // asks Store() again each time.
    SaveStore& s = Store();
    const std::string& folder = engine::Application::persistentDataPath();
    s.GameInfoPath = folder + "/Save_GameInfo.save";
    s.SongStatePath = folder + "/Save_SongState.save";
    s.SongRandomStatePath = folder + "/Save_SongRandomState.save";
    s.HeroInfoPath = folder + "/Save_HeroInfo.save";
    s.CarInfoPath = folder + "/Save_CarInfo.save";
  }
  if (engine::FileExists(Store().GameInfoPath)) {
    // Reading and parsing the game info happen in separate frames; `text` lives in the coroutine
    // and survives the wait between them.
    co_await engine::NextFrame{};
    std::string text = ReadText(Store().GameInfoPath);
    co_await engine::NextFrame{};
    Store().sGameInfo = RecordFromText<Save_GameInfo>(Store().GameInfoPath, text);
  } else {
    Store().sGameInfo = std::make_unique<Save_GameInfo>();
  }
  co_await engine::NextFrame{};
  Store().sSongState = LoadRecordFile<Save_SongState>(Store().SongStatePath);
  co_await engine::NextFrame{};
  Store().sSongRandomState = LoadRecordFile<Save_SongRandomState>(Store().SongRandomStatePath);
  co_await engine::NextFrame{};
  Store().sHeroInfo = LoadRecordFile<Save_HeroInfo>(Store().HeroInfoPath);
  co_await engine::NextFrame{};
  Store().sCarInfo = LoadRecordFile<Save_CarInfo>(Store().CarInfoPath);
}

void HSave::Save(SaveType type) {
  Guarded([&] {
    Save_Base* record = GetSaveBase(type);
    // Reached for eDefault or before the record is loaded. Guarded catches the exception, so
    // nothing is written and the caller sees only a report.
    if (!record) throw std::runtime_error(std::string("HSave.Save: no record for ") + TypeName(type));
    const std::string path = GetPath(type);
    std::string error;
    int code = 0;
    if (!engine::WriteFileAtomic(path, record->ToJson(), &error, &code)) {
      engine::Log::Error("HSave: cannot save " + path + ", the old file is kept: " + error);
      // The generic category keeps the error code recognisable: with ENOSPC, IsDiskFull(const
      // std::exception&) answers true for this exception.
      throw std::system_error(code, std::generic_category(), "HSave: cannot save " + path);
    }
  });
}

// Without a record the value is dropped with no report, unlike in Save. The same holds for the
// three setters below.
void HSave::SaveString(const std::string& key, const std::string& value, SaveType type) {
  Guarded([&] {
    if (Save_Base* record = GetSaveBase(type)) record->SetString(key, value);
  });
}
void HSave::SaveInt(const std::string& key, int value, SaveType type) {
  Guarded([&] {
    if (Save_Base* record = GetSaveBase(type)) record->SetInt(key, value);
  });
}
void HSave::SaveFloat(const std::string& key, float value, SaveType type) {
  Guarded([&] {
    if (Save_Base* record = GetSaveBase(type)) record->SetFloat(key, value);
  });
}
void HSave::SaveBool(const std::string& key, bool value, SaveType type) {
  Guarded([&] {
    if (Save_Base* record = GetSaveBase(type)) record->SetBool(key, value);
  });
}

// An absent record and an exception both give "", just as a stored empty string does; KeyExists
// can tell whether the key is there.
std::string HSave::LoadString(const std::string& key, SaveType type) {
  return Guarded(std::string(), [&] {
    Save_Base* record = GetSaveBase(type);
    return record ? record->GetString(key, "") : std::string();
  });
}
// `defaultValue` serves three cases: no record, an exception, and whatever GetInt uses it for.
int HSave::LoadInt(const std::string& key, int defaultValue, SaveType type) {
  return Guarded(defaultValue, [&] {
    Save_Base* record = GetSaveBase(type);
    return record ? record->GetInt(key, defaultValue) : defaultValue;
  });
}
bool HSave::LoadBool(const std::string& key, bool defaultValue, SaveType type) {
  return Guarded(defaultValue, [&] {
    Save_Base* record = GetSaveBase(type);
    return record ? record->GetBool(key, defaultValue) : defaultValue;
  });
}

// An absent record is logged and answers false, so false alone does not prove that the key is
// missing from a loaded record.
bool HSave::KeyExists(const std::string& key, SaveType type) {
  Save_Base* record = GetSaveBase(type);
  if (!record) {
    AnalyticDataHelper::LogError(std::string("SaveBase is Null:") + TypeName(type));
    return false;
  }
  return record->KeyExists(key);
}

void HSave::SaveSongState(const std::string& songName, std::shared_ptr<SongState> state) {
  Guarded([&] {
    Save_SongState* record = Store().sSongState.get();
    // Storing before Load is reported as an error, whereas LoadSongState quietly returns null in
    // the same case.
    if (!record) throw std::runtime_error("HSave.SaveSongState: the song states are not loaded");
    record->SetSongState(songName, std::move(state));
  });
}

std::shared_ptr<SongState> HSave::LoadSongState(const std::string& songName) {
  return Guarded(std::shared_ptr<SongState>(), [&] {
    Save_SongState* record = Store().sSongState.get();
    return record ? record->GetSongState(songName) : nullptr;
  });
}

void HSave::DeleteAllKey() {
  SaveStore& s = Store();
  // Each file has its own guard, so a failed removal is reported and the remaining files are still
  // tried.
  for (const std::string* path : {&s.GameInfoPath, &s.SongStatePath, &s.SongRandomStatePath, &s.HeroInfoPath,
                                  &s.CarInfoPath})
    Guarded([&] { Delete(*path); });
}

// Paths are empty before Load, hence the first test. std::filesystem::remove raises an exception
// when it fails, which DeleteAllKey catches file by file.
void HSave::Delete(const std::string& path) {
  if (!path.empty() && engine::FileExists(path)) std::filesystem::remove(path);
}

bool HSave::IsDiskFull(int resultCode) {
  // The mask drops the upper half of a combined code: 0x80070070 leaves 0x70, which is 112, so it
  // counts as a full disk. A plain 112 passes unchanged.
  int low = resultCode & 0xFFFF;
  return low == ERROR_HANDLE_DISK_FULL || low == ERROR_DISK_FULL;
}

bool HSave::IsDiskFull(const std::exception& error) {
  // std::filesystem::filesystem_error derives from std::system_error, so file system exceptions
  // are covered too.
  const auto* system = dynamic_cast<const std::system_error*>(&error);
  if (!system) return false;
  const std::error_code& code = system->code();
  // An error number has a meaning only within its category, so the same value from another
  // category must not match.
  if (code.category() != std::generic_category() && code.category() != std::system_category()) return false;
  return code.value() == ENOSPC || code.value() == EDQUOT;
}

// These refer to the store's own strings, so a later Load changes what a kept reference shows.
const std::string& HSave::GameInfoPath() { return Store().GameInfoPath; }
const std::string& HSave::SongStatePath() { return Store().SongStatePath; }
const std::string& HSave::SongRandomStatePath() { return Store().SongRandomStatePath; }
const std::string& HSave::HeroInfoPath() { return Store().HeroInfoPath; }
const std::string& HSave::CarInfoPath() { return Store().CarInfoPath; }
Save_GameInfo* HSave::sGameInfo() { return Store().sGameInfo.get(); }
Save_SongState* HSave::sSongState() { return Store().sSongState.get(); }
Save_SongRandomState* HSave::sSongRandomState() { return Store().sSongRandomState.get(); }
Save_HeroInfo* HSave::sHeroInfo() { return Store().sHeroInfo.get(); }
Save_CarInfo* HSave::sCarInfo() { return Store().sCarInfo.get(); }

std::string HSave::GetPath(SaveType type) {
  SaveStore& s = Store();
  switch (type) {
    case SaveType::eGameInfo: return s.GameInfoPath;
    case SaveType::eSongState: return s.SongStatePath;
    case SaveType::eHeroInfo: return s.HeroInfoPath;
    case SaveType::eSongRandomState: return s.SongRandomStatePath;
    case SaveType::eCarInfo: return s.CarInfoPath;
    default: return "";
  }
}

// Serialises the record in memory, so changes not yet written by Save are included.
std::string HSave::GetData(SaveType type) {
  Save_Base* record = GetSaveBase(type);
  return record ? record->ToJson() : "";
}

// The one place that ties a type to its record. A new type needs a case here, in GetPath and in
// TypeName, as well as a place in SaveStore, Load and DeleteAllKey; without a case here it falls
// to `default` and acts as an absent record.
Save_Base* HSave::GetSaveBase(SaveType type) {
  SaveStore& s = Store();
  switch (type) {
    case SaveType::eGameInfo: return s.sGameInfo.get();
    case SaveType::eSongState: return s.sSongState.get();
    case SaveType::eHeroInfo: return s.sHeroInfo.get();
    case SaveType::eSongRandomState: return s.sSongRandomState.get();
    case SaveType::eCarInfo: return s.sCarInfo.get();
    default: return nullptr;
  }
}

const char* HSave::TypeName(SaveType type) {
  switch (type) {
    case SaveType::eDefault: return "eDefault";
    case SaveType::eGameInfo: return "eGameInfo";
    case SaveType::eSongState: return "eSongState";
    case SaveType::eHeroInfo: return "eHeroInfo";
    case SaveType::eSongRandomState: return "eSongRandomState";
    case SaveType::eCarInfo: return "eCarInfo";
  }
  // Reached only by a value outside the enumeration.
  return "eDefault";
}
