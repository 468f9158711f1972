/*
 * Runs downloads end to end: scripted local servers answer, worker threads transfer, and stepped
 * frames carry the callbacks back to the test's thread. The fixture starts a routine, steps until
 * the record shows a finish or a failure, then settles so that late callbacks are counted too. The
 * checks compare callback order, byte sums, the target file and the side file next to it. Other
 * tests drive the writers directly, or wrap one to make the disk fail partway. Records and
 * callbacks are locals caught by reference, so a transfer has to end before its scope does.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/app/player_prefs.h"
#include "engine/net/self_signed_tls_server.h"
#include "engine/scene/game_object.h"
#include "framework/net/download_task.h"
#include "framework/net/net_fixture.h"
#include "framework/net/network_tools.h"
#include "framework/net/scripted_http_server.h"
#include "services/analytics/analytic_data_helper.h"
#include "support/analytics_probe.h"

namespace {
namespace fs = std::filesystem;
using framework::net::DownloadOptions;
using framework::net::SideFilePath;
using nettest::Answer;
using nettest::DownloadRecord;
using nettest::Head;
using nettest::Script;

// A song-like body: every byte value, in a pattern that makes a misplaced piece visible.
std::string SongBytes(size_t size) {
  std::string s(size, '\0');
  // Since 7 is odd, the 256 bytes of a block run through every value once, and i / 256 shifts each
  // further block by one. Byte 0 is 0 and byte 256 is (1792 + 1) & 0xFF = 1, so a piece misplaced
  // by exactly 256 bytes still differs.
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
  return s;
}

// A file that cannot be opened reads as an empty string, so comparing with a non-empty text also
// checks that the file exists.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class DownloadTest : public nettest::NetTest {
 protected:
  // Runs a download routine on the toolbox and steps until its last callback came.
  DownloadRecord Download(const std::string& url, const fs::path& target,
                          const DownloadOptions& options) {
    // The callbacks hold this local's address. Settle waits for the workers before the record is
    // returned, so that no late report writes to a record that is gone.
    DownloadRecord record;
    GameTools::StartToolCoroutine(
        framework::net::RunDownloadTask(url, target.string(), options, record.Callbacks()));
    EXPECT_TRUE(StepUntil([&] { return record.done(); })) << url;
    Settle();
    return record;
  }

  static DownloadOptions QuickOptions() {
    DownloadOptions options;
    options.limits.headTimeoutMs = 1000;
    options.limits.stallSeconds = 1;
    options.finishDelay = std::chrono::milliseconds(0);
    return options;
  }

  const std::string body = SongBytes(3000);
  const std::string oldSong = "the song downloaded last week";
};

TEST_F(DownloadTest, ReplacesTheTargetOnlyAfterACompleteSuccessfulAnswer) {
  const std::string& b = body;
  // Announces 3000 bytes, sends 100 and then goes silent, so the one-second stall limit is what
  // ends the transfer.
  Script stalledBody{{Head(200, "OK", {"Content-Length: 3000"}) + b.substr(0, 100)}};
  stalledBody.stallMs = 10000;  // far longer than the stall limit: the client gives up first
  Script silent;
  silent.stallMs = 10000;
  // total is compared only for successes and why only for failures. In /cut-short the head
  // announces 5000 bytes and 2000 arrive, which leaves the 3000 named in the expected text.
  // /without-length still delivers the whole body but reports a total of 0.
  struct Case {
    std::string path;
    Script script;
    bool oldFile;
    bool succeeds;
    int total;        // announced in every progress report
    std::string why;  // in the logged failure
  } cases[] = {
      {"/with-length", Answer(200, "OK", b), true, true, 3000, ""},
      {"/moved", Answer(301, "Moved Permanently", "", true, {"Location: /with-length"}), true, true,
       3000, ""},
      {"/without-length", Answer(200, "OK", b, /*withLength=*/false), false, true, 0, ""},
      // The head came in time; the body may take longer while it keeps flowing.
      {"/slow-body", nettest::Trickle(b, 150, 100), false, true, 3000, ""},
      {"/not-found", Answer(404, "Not Found", "<html>no such song</html>"), true, false, 0,
       "404 Not Found"},
      {"/server-error", Answer(500, "Internal Server Error", "oops"), true, false, 0,
       "500 Internal Server Error"},
      {"/cut-short", Script{{Head(200, "OK", {"Content-Length: 5000"}) + b.substr(0, 2000)}}, true,
       false, 0, "3000 bytes remaining"},
      {"/stalled-body", stalledBody, true, false, 0, "no data came for 1 s"},
      {"/no-head", silent, true, false, 0, "timed out"},
  };
  std::map<std::string, nettest::ScriptedHttpServer::Route> routes;
  // Each route keeps its own copy of the script. All routes share one server because /moved
  // redirects to /with-length on it.
  for (const Case& c : cases) routes[c.path] = [script = c.script](auto&) { return script; };
  nettest::ScriptedHttpServer server(routes);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    fs::path target = dataDir / ("song" + c.path.substr(1) + ".mp3");
    if (c.oldFile) WriteFile(target, oldSong);
    DownloadRecord got = Download(server.Url(c.path), target, QuickOptions());
    EXPECT_FALSE(got.offMainThread);
    EXPECT_FALSE(fs::exists(SideFilePath(target.string())));
    if (c.succeeds) {
      EXPECT_EQ(got.finished, 1);
      EXPECT_TRUE(got.failures.empty());
      EXPECT_EQ(ReadFile(target), b);
      EXPECT_EQ(got.bytes(), static_cast<long>(b.size()));
      // Even with no pause before the finish, no progress report comes after it.
      EXPECT_EQ(got.order, (std::vector<std::string>{"progress", "finish"}));
      // total stays the same in each report, while piece is the size of one step, so the pieces
      // add up to the body.
      for (const auto& [total, piece] : got.progress) {
        EXPECT_EQ(total, c.total);
        EXPECT_GT(piece, 0);
        EXPECT_LE(piece, 1024);
      }
    } else {
      EXPECT_EQ(got.finished, 0);
      EXPECT_EQ(got.failures, std::vector<std::string>{server.Url(c.path)});
      EXPECT_TRUE(
          log->Contains(engine::LogType::Error, "Download failed: " + server.Url(c.path) + ": "));
      EXPECT_TRUE(log->Contains(engine::LogType::Error, c.why)) << c.why;
      if (c.oldFile)
        EXPECT_EQ(ReadFile(target), oldSong);
      else
        EXPECT_FALSE(fs::exists(target));
    }
  }
}

// The public form: the game's time-out, progress on the two-integer queue, the finish after
// the file is in place; two downloads run side by side.
TEST_F(DownloadTest, DownFileAsyncDeliversProgressThenFinishOnTheMainThread) {
  // Differs from body in length, 4000 against 3000 bytes, and from its first byte on, (7000 + 3) &
  // 0xFF = 91 against 0, so mixed-up transfers show.
  const std::string other = SongBytes(5000).substr(1000);
  nettest::ScriptedHttpServer server({
      {"/a.mp3", [&](auto&) { return Answer(200, "OK", body); }},
      {"/b.mp3", [&](auto&) { return Answer(200, "OK", other); }},
  });
  DownloadRecord a, b;
  fs::path targetA = dataDir / "a.mp3", targetB = dataDir / "b.mp3";
  auto callbacksA = a.Callbacks(), callbacksB = b.Callbacks();
  bool fileInPlaceAtFinish = false;
  // Reads the target inside the callback itself; looking after the loop would not show whether the
  // file was there before the finish was announced.
  H_Action<> finishA = [&] {
    fileInPlaceAtFinish = ReadFile(targetA) == body;
    callbacksA.finish();
  };
  GameTools::StartToolCoroutine(NetworkTools::DownFileAsync(
      server.Url("/a.mp3"), targetA.string(), callbacksA.progress, callbacksA.failure, finishA));
  GameTools::StartToolCoroutine(NetworkTools::DownFileAsync(server.Url("/b.mp3"), targetB.string(),
                                                            callbacksB.progress, callbacksB.failure,
                                                            callbacksB.finish));
  ASSERT_TRUE(StepUntil([&] { return a.done() && b.done(); }));
  Settle();
  EXPECT_EQ(a.order, (std::vector<std::string>{"progress", "finish"}));
  EXPECT_EQ(b.order, (std::vector<std::string>{"progress", "finish"}));
  EXPECT_TRUE(fileInPlaceAtFinish);
  EXPECT_EQ(a.bytes(), 3000);
  EXPECT_EQ(ReadFile(targetB), other);
  EXPECT_FALSE(a.offMainThread || b.offMainThread);

  // Every callback may be left out.
  GameTools::StartToolCoroutine(NetworkTools::DownFileAsync(
      server.Url("/a.mp3"), (dataDir / "c.mp3").string(), nullptr, nullptr, nullptr));
  // Without callbacks the target's appearance is the only sign of the end. Settle then lets the
  // worker finish before the content is read.
  ASSERT_TRUE(StepUntil([&] { return fs::exists(dataDir / "c.mp3"); }));
  Settle();
  EXPECT_EQ(ReadFile(dataDir / "c.mp3"), body);
}

// The worker queues every report and its finish before the main thread drains once: the
// finish still comes after the last progress.
TEST_F(DownloadTest, TheLastProgressAndTheFinishQueuedBeforeOneDrainArriveInOrder) {
  nettest::ScriptedHttpServer server(
      {{"/song.mp3", [&](auto&) { return Answer(200, "OK", body); }}});
  DownloadRecord record;
  GameTools::StartToolCoroutine(
      framework::net::RunDownloadTask(server.Url("/song.mp3"), (dataDir / "song.mp3").string(),
                                      QuickOptions(), record.Callbacks()));
  // No frame is stepped before this wait, so it needs StartToolCoroutine itself to start the
  // worker; a start on the next frame would leave the pool idle here and the single step below
  // without reports.
  ASSERT_TRUE(framework::net::WorkerThreads::Shared().WaitIdle(std::chrono::seconds(30)));
  ASSERT_TRUE(record.order.empty());
  Step(1);
  EXPECT_EQ(record.order, (std::vector<std::string>{"progress", "finish"}));
  EXPECT_EQ(record.bytes(), static_cast<long>(body.size()));
  EXPECT_EQ(record.finished, 1);
}

// Two transfers to one target at the same time each fill their own side file; the one that
// commits last leaves its complete file.
TEST_F(DownloadTest, TwoWritersForOneTargetFillTheirOwnSideFiles) {
  const fs::path target = dataDir / "twice.mp3";
  // The first writer gets the plain side name; the second, opened while that one is taken, gets a
  // name with .2 in it.
  const std::string firstSide = SideFilePath(target.string());
  const std::string secondSide = target.string() + ".2.part";
  auto first = framework::net::OpenSideFile(target.string());
  auto second = framework::net::OpenSideFile(target.string());
  first->Write("the first song", 14);
  second->Write("the second", 10);
  EXPECT_TRUE(fs::exists(firstSide));
  EXPECT_TRUE(fs::exists(secondSide));
  first->Commit();
  EXPECT_EQ(ReadFile(target), "the first song");
  // The second text is shorter, so bytes left over from the first commit would show in the
  // comparison.
  second->Commit();
  EXPECT_EQ(ReadFile(target), "the second");
  first.reset();
  second.reset();
  EXPECT_FALSE(fs::exists(firstSide));
  EXPECT_FALSE(fs::exists(secondSide));

  // Released names are taken again: a failed transfer leaves the target and no side file.
  auto third = framework::net::OpenSideFile(target.string());
  // This writer is destroyed without Commit, the way a failed transfer ends: its side file goes
  // and the last committed target stays.
  third->Write("cut", 3);
  EXPECT_TRUE(fs::exists(firstSide));
  third.reset();
  EXPECT_FALSE(fs::exists(firstSide));
  EXPECT_EQ(ReadFile(target), "the second");
}

// A writer that fails like a disk running full after `limit` bytes.
class FailingWriter : public framework::net::DownloadWriter {
 public:
  FailingWriter(std::unique_ptr<DownloadWriter> inner, size_t limit, int error)
      : inner_(std::move(inner)), limit_(limit), error_(error) {}
  void Write(const char* data, size_t size) override {
    // Checks before writing and refuses the whole piece: with a limit of 1500, a first piece of
    // 1024 passes and a second would make 2048, so it throws and written_ stays at 1024.
    if (written_ + size > limit_)
      throw std::system_error(error_, std::generic_category(), "cannot write the song");
    inner_->Write(data, size);
    written_ += size;
  }
  void Commit() override { inner_->Commit(); }

 private:
  std::unique_ptr<DownloadWriter> inner_;
  size_t limit_, written_ = 0;
  int error_;
};

TEST_F(DownloadTest, AFullDiskIsReportedToAnalyticsBeforeTheFailure) {
  nettest::ScriptedHttpServer server(
      {{"/song.mp3", [&](auto&) { return Answer(200, "OK", body); }}});
  testing_support::StartTrackingFront();
  // ENOSPC and EDQUOT count as a full disk and are reported, while EIO fails the download in the
  // same way but sends no record.
  struct Case {
    int error;
    bool reported;
  } cases[] = {{ENOSPC, true}, {EDQUOT, true}, {EIO, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    testing_support::ClearTracked();
    fs::path target = dataDir / "full.mp3";
    WriteFile(target, oldSong);
    bool sideFileWritten = false;
    DownloadOptions options = QuickOptions();
    options.openWriter = [&](const std::string& path) {
      sideFileWritten = true;
      return std::make_unique<FailingWriter>(framework::net::OpenSideFile(path), 1500, c.error);
    };
    // Neither 0 nor 1, so the count check also fails if the failure callback never ran.
    size_t recordsAtFailure = 99;
    DownloadRecord record;
    auto callbacks = record.Callbacks();
    // Copied out before it is replaced; calling callbacks.failure from inside the new lambda would
    // make it call itself without end.
    auto failure = callbacks.failure;
    callbacks.failure = [&, failure](std::string url) {
      // Counted at the moment of the callback, because a later total could not tell whether the
      // analytics record came first.
      recordsAtFailure = testing_support::TrackedEvents().size();
      failure(url);
    };
    GameTools::StartToolCoroutine(framework::net::RunDownloadTask(
        server.Url("/song.mp3"), target.string(), options, callbacks));
    ASSERT_TRUE(StepUntil([&] { return record.done(); }));
    Settle();

    EXPECT_TRUE(sideFileWritten);
    EXPECT_EQ(record.failures, std::vector<std::string>{server.Url("/song.mp3")});
    EXPECT_EQ(ReadFile(target), oldSong);
    EXPECT_FALSE(fs::exists(SideFilePath(target.string())));
    EXPECT_LE(record.bytes(), 1500);
    ASSERT_EQ(recordsAtFailure, c.reported ? 1u : 0u);
    if (c.reported) {
      const testing_support::TrackedRecord r = testing_support::TrackedEvents().front();
      EXPECT_EQ(r.name, "commonerror");
      EXPECT_EQ(r.properties["ErrorMessage"], "Disk full In Download");
    }
  }
}

TEST_F(DownloadTest, AnUntrustedCertificateIsRefused) {
  nettest::SelfSignedTlsServer server;
  if (!server.available()) GTEST_SKIP() << "no TLS test server: " << server.why();
  fs::path target = dataDir / "secret.mp3";
  DownloadRecord record = Download(server.Url("/secret.mp3"), target, QuickOptions());
  // Shows that the client reached the TLS server, so the failure is not merely a refused
  // connection.
  EXPECT_TRUE(server.handshakeSeen());
  EXPECT_EQ(record.failures, std::vector<std::string>{server.Url("/secret.mp3")});
  EXPECT_TRUE(record.progress.empty());
  EXPECT_FALSE(fs::exists(target));
  EXPECT_FALSE(fs::exists(SideFilePath(target.string())));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "certificate"));
}

}  // namespace
