/*
 * Stores preferences, restarts the world and reads them back, with files in the data folder
 * damaged or blocked in between. RestartWorld matters twice: the shutdown writes unsaved changes,
 * and the new world has to take its values from disk. Files placed by hand are therefore followed
 * by a restart before anything is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/app/app_state.h"
#include "engine/app/file_io.h"
#include "engine/app/player_prefs.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Saves a score from OnDestroy, as game code does when it is torn down.
class ScoreKeeper : public Behaviour {
  ENGINE_OBJECT(ScoreKeeper, Behaviour)
  void OnDestroy() override { PlayerPrefs::SetInt("lastScore", 77); }
};

class PlayerPrefsTest : public testing_support::EngineTest {
 protected:
  fs::path File() const { return dataDir / "playerprefs.json"; }
  void Write(const fs::path& path, const std::string& text) {
    // Binary mode keeps the bytes as given, and the temporary stream closes the file at the end of
    // the statement.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  // A file that cannot be opened reads as an empty string.
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void SaveGoodValues() {
    PlayerPrefs::SetInt("coins", 120);
    PlayerPrefs::SetFloat("volume", 0.75f);
    // The quotes and the newline have to be escaped in the JSON file and restored on reading.
    PlayerPrefs::SetString("name", "Ada \"the\" runner\n");
    PlayerPrefs::Save();
    // A fatal assertion in a helper leaves only the helper; the calling test goes on.
    ASSERT_TRUE(fs::exists(File()));
  }
  void ExpectGoodValues() {
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 120);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada \"the\" runner\n");
  }
};

TEST_F(PlayerPrefsTest, ValuesOfEachKindWithDefaultsAndDeletion) {
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 5), 5);
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::SetInt("coins", 3);
  PlayerPrefs::SetInt("coins", 4);
  PlayerPrefs::SetString("s", "x");
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4);
  EXPECT_TRUE(PlayerPrefs::HasKey("coins"));
  EXPECT_EQ(PlayerPrefs::GetFloat("coins", -1.0f), -1.0f) << "another kind reads as the default";
  EXPECT_EQ(PlayerPrefs::GetInt("s", 9), 9);
  PlayerPrefs::DeleteKey("coins");
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("s"));
}

TEST_F(PlayerPrefsTest, ValuesSurviveARestartWithOrWithoutAnExplicitSave) {
  SaveGoodValues();
  PlayerPrefs::SetInt("unsaved", 1);  // written when the world shuts down
  RestartWorld();
  ExpectGoodValues();
  EXPECT_EQ(PlayerPrefs::GetInt("unsaved"), 1);
  EXPECT_EQ(log->Count(LogType::Error), 0);
}

TEST_F(PlayerPrefsTest, PrefsWrittenWhileObjectsAreDestroyedAtShutdownAreKept) {
  GameObject::New("Keeper")->AddComponent<ScoreKeeper>();
  // The save at shutdown has to come after the objects' OnDestroy calls, or the 77 set there would
  // be lost.
  RestartWorld();
  EXPECT_EQ(PlayerPrefs::GetInt("lastScore"), 77);
}

TEST_F(PlayerPrefsTest, AStaleHalfWrittenTemporaryFileIsIgnored) {
  SaveGoodValues();
  // This is the name the save uses for its own temporary file, so the leftover is in the way of
  // the next save as well as of the next load.
  Write(dataDir / "playerprefs.json.tmp", "{\"coins\": {\"i\": 9");  // a crash mid-write
  RestartWorld();
  ExpectGoodValues();
  PlayerPrefs::SetInt("coins", 121);
  PlayerPrefs::Save();
  // A finished save leaves no temporary file behind, so the stale one is gone too.
  EXPECT_FALSE(fs::exists(dataDir / "playerprefs.json.tmp"));
  RestartWorld();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 121);
}

TEST_F(PlayerPrefsTest, AFailedSaveIsLoggedAndLeavesTheLastGoodFile) {
  SaveGoodValues();
  const std::string before = Read(File());
  // The temporary file cannot be created: a folder is in its place.
  fs::create_directory(dataDir / "playerprefs.json.tmp");
  PlayerPrefs::SetInt("coins", 999);
  PlayerPrefs::Save();
  EXPECT_TRUE(log->Contains(LogType::Error, "PlayerPrefs"));
  // The save has to fail before it touches the real file, which is compared byte for byte.
  EXPECT_EQ(Read(File()), before);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 999) << "the running game keeps its value";

  RestartWorld();  // the save at shutdown fails the same way
  // The folder is empty, so a plain remove is enough. The values read next are those of the first
  // save: coins is 120 again, not 999.
  fs::remove(dataDir / "playerprefs.json.tmp");
  ExpectGoodValues();
}

TEST_F(PlayerPrefsTest, AnUnwritableFolderIsLoggedNotFatal) {
  Write(dataDir / "blocker", "a file where the folder should be");
  App().persistentDataPath = (dataDir / "blocker" / "sub").string();
  PlayerPrefs::SetInt("coins", 1);
  PlayerPrefs::Save();
  EXPECT_TRUE(log->Contains(LogType::Error, "PlayerPrefs"));
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
}

TEST_F(PlayerPrefsTest, ACorruptFileIsLoggedTreatedAsEmptyAndKeptAside) {
  // Three ways to be unusable: text that does not parse, valid JSON that is a list instead of an
  // object, and raw bytes. None holds a zero byte, so a C string carries each one whole.
  for (const char* garbage : {"{not json", "[1, 2, 3]", "\x01\x02\xff"}) {
    SCOPED_TRACE(garbage);
    Write(File(), garbage);
    RestartWorld();
    // The log is cleared after the restart and the error is still expected below, so the file is
    // read at the first access and not when the world starts.
    log->Clear();
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
    EXPECT_TRUE(log->Contains(LogType::Error, "not valid"));
    // Each round uses the same name for the file kept aside, so a later one has to replace the
    // earlier one.
    EXPECT_EQ(Read(dataDir / "playerprefs.json.corrupt"), garbage) << "not lost";
    PlayerPrefs::SetInt("coins", 2);
    PlayerPrefs::Save();
    RestartWorld();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2);
  }
}

TEST_F(PlayerPrefsTest, WrongShapedEntriesAreSkipped) {
  // An entry is an object with one key for its kind: "i", "f" or "s". Here "b" is a bare number,
  // "c" holds text where a whole number belongs, "f" has 99999999999, above the int limit of
  // 2147483647, and "h" names two kinds at once. One bad entry must not cost the good ones around
  // it.
  Write(File(), R"({"a": {"i": 1}, "b": 5, "c": {"i": "x"}, "d": {"f": 1.5}, "e": {"i": 1e30},
                   "f": {"i": 99999999999}, "g": {"s": "ok"}, "h": {"i": 1, "f": 2}})");
  RestartWorld();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("d"), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("g"), "ok");
  for (const char* skipped : {"b", "c", "f", "h"}) EXPECT_FALSE(PlayerPrefs::HasKey(skipped)) << skipped;
}

TEST(FileIoTest, AtomicWriteReplacesWholeFilesOnly) {
  // The process id keeps test runs at the same time apart; the remove_all clears what an earlier
  // process with the same id may have left.
  fs::path dir = fs::temp_directory_path() / ("mr_file_io_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ASSERT_TRUE(EnsureDirectory((dir / "a" / "b").string()));
  std::string path = (dir / "a" / "b" / "f.txt").string();
  std::string error;
  ASSERT_TRUE(WriteFileAtomic(path, "first", &error)) << error;
  ASSERT_TRUE(WriteFileAtomic(path, "second", &error)) << error;
  EXPECT_EQ(ReadWholeFile(path).value_or(""), "second");
  EXPECT_FALSE(FileExists(path + ".tmp"));
  int code = 0;
  // WriteFileAtomic does not create parent folders, so the absent "missing" folder makes it fail
  // and fill in both the message and the code.
  EXPECT_FALSE(WriteFileAtomic((dir / "missing" / "f.txt").string(), "x", &error, &code));
  EXPECT_NE(code, 0);
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_FALSE(ReadWholeFile((dir / "nope").string(), &error).has_value());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
