/*
 * Points the file helpers at folders that cannot be created or written, and checks that they
 * answer with a result and a message instead of an exception. Check takes a table of FolderCase
 * rows through EnsureDirectory and, where that succeeds, through CanWriteDirectory. The last test
 * leads PlayerPrefs and ScreenCapture into a blocked folder and looks for the logged error.
 */
#include "engine/app/file_io.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/app_state.h"
#include "engine/app/player_prefs.h"
#include "engine/render/screen_capture.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A data folder named on the command line or by the environment, in each way it can be
// unusable: a message, never an exception.
struct FolderCase {
  const char* what;
  // Runs inside the loop of Check, with the same root for all rows of a test, so each row that
  // leaves something behind uses a name of its own.
  std::function<fs::path(const fs::path& root)> make;  // prepares and returns the folder
  // Also true for a folder that exists already.
  bool creatable;
  bool writable;
  const char* says;  // in the error of the first call that fails
};

class DataFolderTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // Give taken rights back so the fixture can remove the folder.
    for (const fs::path& p : locked) fs::permissions(p, fs::perms::owner_all, ec);
    EngineTest::TearDown();
  }
  // The folder must exist before its rights are taken away. The path is kept so that TearDown can
  // restore it.
  fs::path Locked(const fs::path& dir, fs::perms perms) {
    fs::create_directories(dir);
    fs::permissions(dir, perms);
    locked.push_back(dir);
    return dir;
  }
  void Check(const std::vector<FolderCase>& cases) {
    for (const FolderCase& c : cases) {
      SCOPED_TRACE(c.what);
      const std::string path = c.make(dataDir).string();
      std::string error;
      bool created = false;
      // If the call throws, the result keeps its starting value of false and the trace still names
      // the row.
      EXPECT_NO_THROW(created = EnsureDirectory(path, &error));
      EXPECT_EQ(created, c.creatable) << error;
      // Asking about writing only after a successful creation keeps the first failure's message in
      // `error`.
      if (created) {
        bool writable = false;
        EXPECT_NO_THROW(writable = CanWriteDirectory(path, &error));
        EXPECT_EQ(writable, c.writable) << error;
      }
      if (c.creatable && c.writable) {
        EXPECT_TRUE(fs::is_directory(path));
      } else {
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(path), std::string::npos) << error;
      }
    }
  }
  std::vector<fs::path> locked;
  // Given to permissions in TearDown so that a failure there does not throw.
  std::error_code ec;
};

// The stream is a temporary, so the file is closed when the statement ends.
void MakeFile(const fs::path& path) { std::ofstream(path) << "x"; }

TEST_F(DataFolderTest, EachUnusableFolderGivesAMessage) {
  Check({
      {"missing parents", [](const fs::path& r) { return r / "a" / "b" / "data"; }, true, true, ""},
      {"an existing folder", [](const fs::path& r) { return r; }, true, true, ""},
      {"a file in the way",
       [](const fs::path& r) {
         MakeFile(r / "file");
         return r / "file" / "data";
       },
       false, false, "cannot create folder"},
      {"a file at the folder's place",
       [](const fs::path& r) {
         MakeFile(r / "saves");
         return r / "saves";
       },
       false, false, "a file is in its place"},
  });
}

TEST_F(DataFolderTest, FoldersWithoutRightsGiveAMessage) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "running as root: permission bits do not stop root, so these folders work";
  // In the first row the folder's parent denies the lookup, so creation itself fails. In the
  // second the folder already exists, so creation succeeds and only the write check fails.
  Check({
      {"a parent that cannot be searched",
       [this](const fs::path& r) { return Locked(r / "locked", fs::perms::none) / "data"; }, false,
       false, "Permission denied"},
      {"a read-only folder",
       [this](const fs::path& r) {
         return Locked(r / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
       },
       true, false, "cannot write to"},
  });
}

TEST_F(DataFolderTest, PrefsAndScreenCapturesIntoABlockedFolderFailWithALoggedError) {
  MakeFile(dataDir / "blocker");
  App().persistentDataPath = (dataDir / "blocker" / "data").string();
  PlayerPrefs::SetInt("k", 1);
  EXPECT_NO_THROW(PlayerPrefs::Save());
  EXPECT_TRUE(log->Contains(LogType::Error, "PlayerPrefs: cannot create folder")) << "prefs";

  // The data folder is usable again, so the failure below comes from the relative path, which
  // leads through the file "blocker".
  App().persistentDataPath = dataDir.string();
  // Starts as true so that the false below must come from the call.
  bool saved = true;
  EXPECT_NO_THROW(saved = ScreenCapture::CaptureScreenshot("blocker/shots/a.png"));
  EXPECT_FALSE(saved);
  EXPECT_TRUE(log->Contains(LogType::Error, "failed: cannot create folder")) << "capture";
}

}  // namespace
}  // namespace engine
