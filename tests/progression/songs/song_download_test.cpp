/*
 * Drives song downloads from request to saved state against a test server and checks what each
 * outcome leaves behind. A request goes through SongManager to the transfer held in
 * SongDownloadIO::Current(), whose reports come back on later frames and end up in the caller's
 * AudioReports, the raised events, the SongState and the file on disk. Tests provoke failures
 * through the served answers or by swapping the transfer, the folder maker or the file writer
 * before the request. Frames have to be stepped before results are read, and recorded events add
 * up until a test clears them.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/net/self_signed_tls_server.h"
#include "framework/net/download_writer.h"
#include "song_audio_fixture.h"

namespace songs_test {
namespace {
namespace fs = std::filesystem;

// Builds the exception a failed file system call throws, with the errno value in its code, so that
// the code catching it can tell ENOSPC, EDQUOT and EACCES apart.
std::filesystem::filesystem_error SystemFailure(int error, const fs::path& path) {
  return fs::filesystem_error("write", path, std::error_code(error, std::generic_category()));
}

// Accepts the first bytes, then fails as a full disk does.
class FullDiskWriter : public framework::net::DownloadWriter {
 public:
  explicit FullDiskWriter(std::string path) : path_(std::move(path)) {}
  void Write(const char*, size_t size) override {
    written_ += size;
    // The size is added before the check, so the write that takes the total past 2048 bytes is the
    // one that throws. Nothing reaches the disk; the path serves the exception alone.
    if (written_ > 2048) throw SystemFailure(ENOSPC, path_);
  }
  void Commit() override {}

 private:
  std::string path_;
  size_t written_ = 0;
};

// Reads the file on disk, not the state in memory, so SongManager::Save has to run first. A name
// that was not saved gives null, which matches none of the expected values.
json SavedState(const std::string& name) {
  json record = json::parse(std::ifstream(HSave::SongStatePath()));
  return record["SongStateDic"][name];
}

// The transfer queues its last progress and its finish before the main thread drains once:
// the song still ends downloaded, and the next request takes the file instead of fetching it.
TEST_F(SongAudioTest, EveryReportOfADownloadInOneDrainLeavesTheSongDownloaded) {
  std::shared_ptr<SongState> state = SongManager::GetSongState(Song("Remote"));
  AudioReports first;
  Request("Remote", first);
  // Waits without stepping a frame, so the worker's reports pile up and the next step finds them
  // together.
  ASSERT_TRUE(framework::net::WorkerThreads::Shared().WaitIdle(std::chrono::seconds(30)));
  ASSERT_TRUE(StepUntil([&] { return first.reported(); }));  // the clip is decoded meanwhile
  ASSERT_EQ(first.errors, Names{""});
  EXPECT_FALSE(state->downloading);
  SongManager::Save("Remote");
  EXPECT_EQ(SavedState("Remote")["downloading"], false);

  AudioReports second = RequestAndWait("Remote");
  EXPECT_EQ(second.errors, Names{""});
  EXPECT_EQ(Requests("/remote.mp3"), 1);
  EXPECT_EQ(ReadBytes(LocalFile("Remote")), mp3);
}

TEST_F(SongAudioTest, ADownloadReportsProgressThenFinishesWithTheClipAndTheSavedState) {
  SongManager::set_currentPage("SongList");
  const int size = static_cast<int>(mp3.size());
  struct Case {
    const char* song;
    int announced;  // the total every progress report carries
  } cases[] = {{"Remote", size}, {"Unsized", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.song);
    reports.events.clear();
    testing_support::ClearTracked();
    WriteBytes(LocalFile(c.song), "a partial file of an earlier try");
    std::shared_ptr<SongState> state = SongManager::GetSongState(Song(c.song));
    AudioReports got;
    Request(c.song, got);
    EXPECT_TRUE(state->downloading);
    EXPECT_EQ(state->allSize, 1);
    EXPECT_EQ(state->downloadSize, 0);
    EXPECT_FALSE(fs::exists(LocalFile(c.song)));  // the old file went first
    ASSERT_TRUE(StepUntil([&] { return got.reported(); }));
    Settle();

    EXPECT_EQ(got.errors, Names{""});
    EXPECT_EQ(reports.events, Names{"finish:" + std::string(c.song)});
    ASSERT_FALSE(got.progress.empty());
    int previous = 0;
    // received is a running total although the transfer reports single pieces: it must grow with
    // each report, by at most 1024 bytes, and end at the full size. total is the announced length,
    // which stays 0 for Unsized.
    for (const auto& [received, total] : got.progress) {
      EXPECT_GT(received, previous);
      EXPECT_LE(received - previous, 1024);
      EXPECT_EQ(total, c.announced);
      previous = received;
    }
    EXPECT_EQ(previous, size);
    EXPECT_EQ(got.downloadingDuringProgress, std::vector<bool>(got.progress.size(), true));
    EXPECT_EQ(updates, static_cast<int>(got.progress.size()));
    EXPECT_EQ(lastUpdate,
              std::string(c.song) + ":" + std::to_string(size) + "/" + std::to_string(c.announced));
    // Cleared by hand so that the next song's count starts from nothing; the event lists are
    // cleared at the top of the loop.
    updates = 0;

    EXPECT_FALSE(state->downloading);
    EXPECT_EQ(state->allSize, c.announced);
    EXPECT_EQ(state->downloadSize, size);
    EXPECT_EQ(state->downError, std::optional<std::string>(""));
    EXPECT_EQ(ReadBytes(LocalFile(c.song)), mp3);
    ASSERT_NE(SongManager::GetCilp(Song(c.song)), nullptr);

    ASSERT_EQ(Events(), Names{"song_load_request"});
    const json properties = testing_support::TrackedEvents().front().properties;
    EXPECT_EQ(properties["page"], "SongList");
    EXPECT_EQ(properties["song_id"], c.song);

    SongManager::Save(c.song);
    json saved = SavedState(c.song);
    EXPECT_EQ(saved["downloading"], false);
    EXPECT_EQ(saved["allSize"], c.announced);
    EXPECT_EQ(saved["downloadSize"], size);
    EXPECT_EQ(saved["downError"], "");
  }
  EXPECT_FALSE(log->Contains(engine::LogType::Error, "DownloadFaild:"));
}

// The real transfer form, with its pause before the finish report.
TEST_F(SongAudioTest, TheFrameworkDownloadFormDeliversTheSong) {
  SongDownloadIO::Current() = SongDownloadIO::Defaults();
  AudioReports got = RequestAndWait("Remote");
  EXPECT_EQ(got.errors, Names{""});
  EXPECT_EQ(ReadBytes(LocalFile("Remote")), mp3);
  EXPECT_NE(SongManager::GetCilp(Song("Remote")), nullptr);
}

TEST_F(SongAudioTest, ASongServedWithAnUntrustedCertificateIsRefused) {
  nettest::SelfSignedTlsServer tls;
  if (!tls.available()) GTEST_SKIP() << "no TLS test server: " << tls.why();
  SongDownloadIO::Current() = SongDownloadIO::Defaults();
  Song("Remote")->downloadURL = tls.Url("/remote.mp3");
  AudioReports got = RequestAndWait("Remote");
  // A refused song proves nothing unless the client got as far as the certificate, so the
  // handshake has to have been seen.
  EXPECT_TRUE(tls.handshakeSeen());
  EXPECT_EQ(got.errors, Names{tls.Url("/remote.mp3")});
  EXPECT_TRUE(got.progress.empty());
  EXPECT_FALSE(fs::exists(LocalFile("Remote")));
  EXPECT_EQ(SongManager::GetCilp(Song("Remote")), nullptr);
}

TEST_F(SongAudioTest, AFailedDownloadReportsItsErrorAndALaterSuccessClearsIt) {
  struct Case {
    const char* song;
    std::string error;
  } cases[] = {
      {"Missing", Url("/missing.mp3")},  // the network layer's text is the address
      {"Short", "Unknown Error"},        // complete, but shorter than the row's fileSize
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.song);
    reports.events.clear();
    log->Clear();
    std::shared_ptr<SongState> state = SongManager::GetSongState(Song(c.song));
    AudioReports got = RequestAndWait(c.song);
    EXPECT_EQ(got.errors, Names{c.error});
    EXPECT_EQ(reports.events, Names{"failed:" + std::string(c.song) + ":" + c.error});
    EXPECT_FALSE(state->downloading);
    EXPECT_EQ(state->downError, c.error);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "DownloadFaild:" + c.error));
    EXPECT_EQ(SongManager::GetCilp(Song(c.song)), nullptr);
    EXPECT_FALSE(SongManager::HasClip(Song(c.song)));
  }
  // The log is cleared for each song, so this warning belongs to Short, the last one, whose size
  // does not match its row.
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "文件大小对不上!"));

  // The address that failed now answers with the audio, so the same song can succeed and must drop
  // the error kept in its state.
  Serve("/missing.mp3", nettest::Answer(200, "OK", mp3));
  AudioReports again = RequestAndWait("Missing");
  EXPECT_EQ(again.errors, Names{""});
  EXPECT_EQ(SongManager::GetSongState(Song("Missing"))->downError, std::optional<std::string>(""));
}

// A target that cannot be deleted would leave the song downloading for good.
TEST_F(SongAudioTest, ATargetThatCannotBeDeletedFailsWithoutATransfer) {
  // A plain remove deletes an empty folder but not a full one, so the inner file is what makes the
  // deletion fail.
  WriteBytes(LocalFile("Remote") / "in the way", "x");  // a folder holding a file
  AudioReports got = RequestAndWait("Remote");
  EXPECT_EQ(got.errors, Names{"Delete Failed"});
  EXPECT_EQ(reports.events, Names{"failed:Remote:Delete Failed"});
  std::shared_ptr<SongState> state = SongManager::GetSongState(Song("Remote"));
  EXPECT_FALSE(state->downloading);
  EXPECT_EQ(state->downError, "Delete Failed");
  // The failure comes before anything is sent, so neither the server nor the event tracking sees a
  // request.
  EXPECT_EQ(Requests("/remote.mp3"), 0);
  EXPECT_TRUE(Events().empty());
}

TEST_F(SongAudioTest, AFullDiskWhenTheMusicFolderIsMadeEndsTheRequestLikeAnyFailure) {
  struct Case {
    int error;
    std::string reported;
  } cases[] = {
      {ENOSPC, "Disk Full"},
      {EDQUOT, "Disk Full"},
      {EACCES, ""},  // any other failure there is passed over and the download goes on
  };
  // Made in advance because makeFolder throws in each case below: the EACCES case goes on to
  // download and needs a folder to write into.
  fs::create_directories(engine::Application::persistentDataPath() + "/Music");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    reports.events.clear();
    testing_support::ClearTracked();
    fs::remove(LocalFile("Remote"));
    // The first two cases expect the same error, so a value left by one would satisfy the check of
    // the next.
    SongManager::GetSongState(Song("Remote"))->downError.reset();
    SongDownloadIO::Current().makeFolder = [error = c.error](const fs::path& folder) {
      throw SystemFailure(error, folder);
    };
    std::shared_ptr<SongState> state = SongManager::GetSongState(Song("Remote"));
    const int requestsBefore = Requests("/remote.mp3");
    AudioReports got = RequestAndWait("Remote");
    EXPECT_EQ(got.errors, Names{c.reported});
    if (c.reported == "Disk Full") {
      // The result screen follows the events only, so the failure is raised there too.
      EXPECT_EQ(reports.events, Names{"failed:Remote:Disk Full"});
      EXPECT_TRUE(Events().empty());
      EXPECT_FALSE(state->downloading);
      EXPECT_EQ(state->downError, "Disk Full");
      EXPECT_EQ(Requests("/remote.mp3"), requestsBefore);
    } else {
      EXPECT_EQ(reports.events, Names{"finish:Remote"});
      EXPECT_EQ(Requests("/remote.mp3"), requestsBefore + 1);
    }
  }
}

TEST_F(SongAudioTest, AFullDiskDuringTheTransferIsLoggedThenFailsWithTheAddress) {
  framework::net::DownloadOptions options;
  options.limits.headTimeoutMs = 2000;
  options.finishDelay = std::chrono::milliseconds(0);
  options.openWriter = [](const std::string& path) {
    return std::make_unique<FullDiskWriter>(path);
  };
  UseTransferOptions(options);
  AudioReports got = RequestAndWait("Remote");
  // The writer fails while the transfer runs, and the caller is told the address, not Disk Full as
  // when the folder cannot be made; the cause appears in the log alone.
  EXPECT_EQ(got.errors, Names{Url("/remote.mp3")});
  EXPECT_EQ(Errors(), Names{"Disk full In Download"});
  EXPECT_EQ(reports.events, Names{"failed:Remote:" + Url("/remote.mp3")});
  EXPECT_EQ(SongManager::GetSongState(Song("Remote"))->downError, Url("/remote.mp3"));
  EXPECT_FALSE(SongManager::GetSongState(Song("Remote"))->downloading);
}

// A transfer of its own: `pieces` progress reports of (announced, piece), then its end.
SongDownloadIO::Transfer ScriptedTransfer(int announced, std::vector<int> pieces, bool fail) {
  // The lambda is a coroutine: its parameters are copied into the coroutine, but announced, pieces
  // and fail stay in the closure, so the closure must live until the transfer ends.
  return [=](std::string url, std::string path, H_Action<int, int> progress,
             H_Action<std::string> failure, H_Action<> finish) -> engine::Routine {
    std::ofstream(path, std::ios::binary) << std::string(64, 'p');  // what arrived so far
    for (int piece : pieces) {
      progress(announced, piece);
      co_await engine::NextFrame{};
    }
    if (fail) {
      failure(url);
    } else {
      finish();
    }
    // A late piece, as the main-thread queues may deliver one after the end.
    progress(announced, 1);
  };
}

TEST_F(SongAudioTest, EveryFailurePathEndsInExactlyOneReportAndLeavesNoPartialFile) {
  // As long as the real audio, so that the content and not the length is what fails.
  WriteBytes(LocalFile("Broken"), std::string(mp3.size(), 'x'));
  struct Case {
    const char* what;
    const char* song;
    std::function<void()> arrange;
    std::string error;  // "@" stands for the song's address
  } cases[] = {
      {"a packaged row without a clip", "Silent", [] {}, "No AudioClip"},
      {"a file that does not decode", "Broken", [] {}, "Decode Failed"},
      {"an address that answers 404", "Missing", [] {}, "@"},
      {"a complete file shorter than the row's size", "Short", [] {}, "Unknown Error"},
      {"an empty answer", "Empty", [] {}, "Unknown Error"},
      {"a transfer cut below the announced length", "Other",
       [] {
         // The pieces add up to 800 of 2000 bytes, yet the transfer ends with finish, so the error
         // has to come from comparing the sizes.
         SongDownloadIO::Current().transfer = ScriptedTransfer(2000, {400, 400}, false);
       },
       "Unknown Error"},
      {"a transfer that fails midway", "Unsized",
       [] { SongDownloadIO::Current().transfer = ScriptedTransfer(0, {400}, true); }, "@"},
      {"a full disk when the folder is made", "Remote",
       [] {
         SongDownloadIO::Current().makeFolder = [](const fs::path& folder) {
           throw SystemFailure(ENOSPC, folder);
         };
       },
       "Disk Full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Order matters: the defaults undo the case before, QuickTransfers sets up on top of them, and
    // arrange comes last so that its replacement is not overwritten.
    SongDownloadIO::Current() = SongDownloadIO::Defaults();
    QuickTransfers();
    c.arrange();
    reports.events.clear();
    const std::string error = c.error == "@" ? Song(c.song)->downloadURL : c.error;
    AudioReports got = RequestAndWait(c.song);
    // Extra frames give a late piece or a second report the time to show up before the exact lists
    // are compared.
    Frames(4);
    EXPECT_EQ(got.errors, Names{error});
    EXPECT_EQ(reports.events, Names{"failed:" + std::string(c.song) + ":" + error});
    std::shared_ptr<SongState> state = SongManager::GetSongState(Song(c.song));
    EXPECT_FALSE(state->downloading);
    // The packaged row fails without any download, so its state keeps no error; the dash stands
    // for an unset value.
    EXPECT_EQ(state->downError.value_or("-"), c.error == "No AudioClip" ? "-" : error);
    // Holds for Broken too, whose file was there before the request: a file that cannot be decoded
    // is deleted.
    EXPECT_FALSE(fs::exists(LocalFile(c.song)));
    EXPECT_EQ(SongManager::GetCilp(Song(c.song)), nullptr);
  }
}

TEST_F(SongAudioTest, ASecondRequestWaitsForTheRunningDownloadInsteadOfStartingOne) {
  AudioReports first, second;
  Request("Remote", first);
  Request("Remote", second);
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "重复下载!"));
  ASSERT_TRUE(StepUntil([&] { return first.reported() && second.reported(); }));
  Settle();
  EXPECT_EQ(first.errors, Names{""});
  EXPECT_EQ(second.errors, Names{""});
  // The waiting caller gets the result but not the progress, which goes to the request that
  // started the transfer.
  EXPECT_TRUE(second.progress.empty());
  EXPECT_EQ(Requests("/remote.mp3"), 1);
  EXPECT_EQ(reports.events, Names{"finish:Remote"});

  // Songs of their own download side by side.
  AudioReports a, b;
  Request("Other", a);
  Request("Unsized", b);
  ASSERT_TRUE(StepUntil([&] { return a.reported() && b.reported(); }));
  EXPECT_EQ(a.errors, Names{""});
  EXPECT_EQ(b.errors, Names{""});
}

// The flag is saved with the state; no download outlives the app, so a restored one is stale.
TEST_F(SongAudioTest, ADownloadingFlagReadBackFromTheSaveDoesNotBlockTheSong) {
  // Stands for an app closed in the middle of a download: the flag is set by hand and saved with
  // no transfer running.
  SongManager::GetSongState(Song("Remote"))->downloading = true;
  SongManager::Save("Remote");
  RestartWorld();
  Start();
  QuickTransfers();
  std::shared_ptr<SongState> state = SongManager::GetSongState(Song("Remote"));
  // Without the stale flag coming back from the save, the rest would prove nothing.
  ASSERT_TRUE(state->downloading);
  AudioReports got;
  SongManager::TryDownloadSong(
      Song("Remote"), SongManager::DownloadCallBack([&](SongManager::SongItemPtr, std::string e) {
        got.errors.push_back(e);
      }));
  ASSERT_TRUE(StepUntil([&] { return got.reported(); }));
  EXPECT_EQ(got.errors, Names{""});
  EXPECT_FALSE(state->downloading);
  EXPECT_FALSE(log->Contains(engine::LogType::Warning, "重复下载!"));
  EXPECT_EQ(Requests("/remote.mp3"), 1);
}

}  // namespace
}  // namespace songs_test
