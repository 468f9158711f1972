/*
 * Builds a small catalogue in which each row stands for one way of getting audio, and drives
 * requests for those rows through SongManager. Serve fills the scripted answers, the server is
 * built from them, and the rows then take their addresses from the running server, so SetUp must
 * keep that order. Request sends one request and collects its own callbacks, while FollowEvents
 * gathers the events of all requests in shared fields. RequestAndWait adds the frame stepping that
 * brings results back from the workers.
 */
#pragma once
// The catalogue with songs whose audio is packaged, missing or served by a loopback HTTP
// server, a run-core object holding the audio player, and a probe for the preview
// notifications. Transfers and decodes run on worker threads, so frames are stepped until a
// condition holds, bounded by wall-clock time rather than by a frame count.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/application.h"
#include "engine/audio/audio_source.h"
#include "framework/net/download_task.h"
#include "framework/net/scripted_http_server.h"
#include "framework/net/worker_threads.h"
#include "framework/tasks/main_thread_queues.h"
#include "progression/songs/song_download_io.h"
#include "song_catalogue_fixture.h"
#include "support/test_data_path.h"

namespace songs_test {

inline std::string TestClip(const std::string& name) { return TestDataPath("audio/" + name); }

// A file that cannot be opened gives an empty string and no error, which is why SetUp checks the
// result.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The folders are made first because an output stream does not create them. The temporary stream
// closes at the end of its statement, so the file is complete when this returns.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Records "OnSongSwitch", "OnSongPlay" and "OnSongStop" in order.
class PreviewProbe : public MVC::Entrance::ViewMediator {
 public:
  // The id differs from BusProbe's 0x50C0 because both mediators are registered with the same Gate
  // during a test.
  PreviewProbe() : ViewMediator(0x50C1) {}
  std::vector<uint32_t> ListReferNotification() override {
    return {MsgManager::GetMsg("OnSongSwitch"), MsgManager::GetMsg("OnSongPlay"),
            MsgManager::GetMsg("OnSongStop")};
  }
  // A notification can arrive as a bare id or as an object. Both forms are recorded by name alone,
  // so a test sees one ordered list.
  void HandleNotification(uint32_t id) override { seen.push_back(BusProbe::Name(id)); }
  void HandleNotification(const std::shared_ptr<MVC::Interfaces::INotification>& n) override {
    seen.push_back(BusProbe::Name(n->NotifyId()));
  }
  Names seen;
};

// What the download events and one request's callbacks reported.
struct AudioReports {
  Names events;                               // "finish:Song", "failed:Song:error", "update:..."
  std::vector<std::string> errors;            // the request's callback, in order
  std::vector<std::pair<int, int>> progress;  // the request's progress callback
  std::vector<bool> downloadingDuringProgress;

  bool reported() const { return !errors.empty(); }
};

// Extends the catalogue fixture with audio. By the end of SetUp the start-up has finished, the
// player is in place and nothing has been requested yet.
class SongAudioTest : public SongCatalogueTest {
 protected:
  void SetUp() override {
    SongCatalogueTest::SetUp();
    mp3 = ReadBytes(TestClip("tone440_1s.mp3"));
    ASSERT_FALSE(mp3.empty());
    WriteBytes(pack / "Resources" / "Audio" / "Packed.wav", ReadBytes(TestClip("tone440_1s.wav")));
    // The same bytes are served under two paths so that requests for the two songs can be counted
    // apart. The Short row also uses /remote.mp3, so its requests count towards that path.
    Serve("/remote.mp3", nettest::Answer(200, "OK", mp3));
    Serve("/other.mp3", nettest::Answer(200, "OK", mp3));
    Serve("/unsized.mp3", nettest::Answer(200, "OK", mp3, /*withLength=*/false));
    Serve("/missing.mp3", nettest::Answer(404, "Not Found", "no such song"));
    // The body is as long as the real mp3 but holds no audio, so it meets the row's size and fails
    // only when it is decoded.
    Serve("/broken.mp3", nettest::Answer(200, "OK", std::string(mp3.size(), 'x')));
    Serve("/empty.mp3", nettest::Answer(200, "OK", ""));
    // Routes are made from the scripts present at this moment. A later Serve can change the answer
    // of one of these paths, but a path added afterwards has no route.
    server = std::make_unique<nettest::ScriptedHttpServer>(Routes());

    // Rows state the size their file must reach. If the mp3 had 8000 bytes, Remote would ask for
    // 8000 and Short for 8001, so the same file satisfies one and is too small for the other.
    const int size = static_cast<int>(mp3.size());
    Catalogue(
        5, json::array({
               Row("Packed", {{"needUnlock", false},
                              {"audioClip", {{"asset", "Audio/Packed"}, {"kind", "AudioClip"}}}}),
               Row("Silent", {{"needUnlock", false}}), Remote("Remote", "/remote.mp3", size),
               Remote("Other", "/other.mp3", size), Remote("Unsized", "/unsized.mp3", size),
               Remote("Missing", "/missing.mp3", size), Remote("Short", "/remote.mp3", size + 1),
               Remote("Broken", "/broken.mp3", size),
               Remote("Empty", "/empty.mp3", 0),  // a row that names no least size
           }));
    Tracks({"Packed", "Silent", "Remote", "Other"});
    Start();
    QuickTransfers();

    auto* core = engine::GameObject::New("GameCore");
    // The audio source is added before GameCore, so it is already on the object when GameCore
    // initialises and publishes it.
    source = core->AddComponent<engine::AudioSource>();
    GameTools::StartToolCoroutine(core->AddComponent<GameCore>()->Init_GameCore());
    Frames(3);
    ASSERT_EQ(GameCore::audioSource(), source);

    preview = std::make_shared<PreviewProbe>();
    // Registered after the start-up, so the list holds only what the test itself causes.
    MVC::Entrance::Gate::Instance().RegisterMediator(preview);
    FollowEvents();
  }
  void TearDown() override {
    // A worker still running would queue into a later test's frames.
    EXPECT_TRUE(framework::net::WorkerThreads::Shared().WaitIdle(std::chrono::seconds(30)));
    // Callbacks the workers had already queued are dropped here, since they may refer to this
    // fixture or to a test's local variables.
    framework::MainThreadQueues::Shared().Clear();
    // The server goes only after the workers are idle, so a transfer still under way can finish
    // against it. A test may have reset it already, and resetting an empty pointer does nothing.
    server.reset();
    SongCatalogueTest::TearDown();
  }

  // The song's name is built into its file name, so two rows that share an address still have
  // separate local files.
  json Remote(const std::string& name, const std::string& target, int fileSize) {
    return Row(name, {{"needUnlock", false},
                      {"download", true},
                      {"downloadURL", Url(target)},
                      {"fileName", "file_" + name},
                      {"fileSize", fileSize}});
  }
  // The server's port is known before the server starts: routes read `scripts` per request.
  void Serve(const std::string& target, nettest::Script script) {
    // Routes read this map while answering requests, which can happen while a test is replacing a
    // script.
    std::lock_guard<std::mutex> lock(scriptsMutex);
    scripts[target] = std::move(script);
  }
  std::map<std::string, nettest::ScriptedHttpServer::Route> Routes() {
    std::map<std::string, nettest::ScriptedHttpServer::Route> routes;
    // Each route keeps its own copy of the path and looks up the script when a request arrives, so
    // an answer replaced by Serve takes effect from the next request.
    for (const auto& [target, script] : scripts)
      routes[target] = [this, target = target](const nettest::ReceivedRequest&) {
        std::lock_guard<std::mutex> lock(scriptsMutex);
        return scripts[target];
      };
    return routes;
  }
  // Without a server the address is empty, so rows have to be written after the server is made.
  std::string Url(const std::string& target) const {
    return server ? server->Url(target) : std::string();
  }
  // Counts requests whose path matches exactly. It reads the server directly, so it cannot be used
  // once a test has reset it.
  int Requests(const std::string& target) const {
    int n = 0;
    for (const nettest::ReceivedRequest& r : server->received()) n += r.path == target;
    return n;
  }

  // The framework's download with a short time-out and no pause before the finish report.
  static void QuickTransfers() {
    framework::net::DownloadOptions options;
    options.limits.headTimeoutMs = 2000;
    options.limits.stallSeconds = 2;
    options.finishDelay = std::chrono::milliseconds(0);
    UseTransferOptions(options);
  }
  static void UseTransferOptions(framework::net::DownloadOptions options) {
    // The options are captured by value because the stored function is called long after the
    // caller's own copy has gone. The three callbacks are handed on in the order progress,
    // failure, finish.
    SongDownloadIO::Current().transfer =
        [options](std::string url, std::string path, H_Action<int, int> progress,
                  H_Action<std::string> failure, H_Action<> finish) {
          return framework::net::RunDownloadTask(
              std::move(url), std::move(path), options,
              {std::move(progress), std::move(failure), std::move(finish)});
        };
  }

  void FollowEvents() {
    SongManager::OnAudioDownloadUpdate() += [this](std::string name, int got, int total) {
      // Only a completed update is kept as text, or one whose total is zero. 4000 of 8000 just
      // raises the counter, while 8000 of 8000 for Remote stores Remote:8000/8000.
      if (got == total || total == 0)
        lastUpdate = name + ":" + std::to_string(got) + "/" + std::to_string(total);
      ++updates;
    };
    SongManager::OnAudioDownloadFiald() += [this](std::string name, std::string error) {
      reports.events.push_back("failed:" + name + ":" + error);
    };
    SongManager::OnAudioDownloadFinish() +=
        [this](std::string name) { reports.events.push_back("finish:" + name); };
  }

  // Starts a request whose callbacks land in `into`.
  void Request(const std::string& name, AudioReports& into) {
    // The callbacks write to the caller's reports by reference, so that object has to stay alive
    // until the request has made its last call.
    SongManager::SongItemPtr song = Song(name);
    // The state is fetched once, before the request, so the progress callback can note whether the
    // song was marked as downloading at each step.
    std::shared_ptr<SongState> state = SongManager::GetSongState(song);
    SongManager::TryDownloadSong(
        song, SongManager::DownloadCallBack([&into](SongManager::SongItemPtr, std::string error) {
          into.errors.push_back(error);
        }),
        SongManager::DownloadProgress([&into, state](int got, int total) {
          into.progress.emplace_back(got, total);
          into.downloadingDuringProgress.push_back(state->downloading);
        }));
  }
  // Requests the song and steps until the request reported.
  AudioReports RequestAndWait(const std::string& name) {
    AudioReports got;
    Request(name, got);
    EXPECT_TRUE(StepUntil([&] { return got.reported(); })) << name;
    // Waiting a little longer lets a second, unwanted report reach the list before it is returned.
    Settle();
    return got;
  }

  // Returns at once, without stepping a frame, if the condition already holds.
  bool StepUntil(const std::function<bool()>& done,
                 std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < until) {
      Frames();
      std::this_thread::yield();
    }
    // Asked once more after the loop, so a condition met by the very last frame still counts
    // although the time is up.
    return done();
  }
  // Lets finished workers' last queued callbacks arrive.
  void Settle() {
    // The order matters: a worker may queue its callback just before it goes idle, and only frames
    // stepped after that can deliver it.
    framework::net::WorkerThreads::Shared().WaitIdle(std::chrono::seconds(30));
    Frames(2);
  }

  // The name must belong to a catalogue row, because the song is dereferenced to work out its
  // path.
  std::filesystem::path LocalFile(const std::string& name) {
    return SongManager::LocalAudioPath(*Song(name));
  }

  std::string mp3;
  // Guards scripts, which the test writes and the server's routes read.
  std::mutex scriptsMutex;
  std::map<std::string, nettest::Script> scripts;
  std::unique_ptr<nettest::ScriptedHttpServer> server;
  engine::AudioSource* source = nullptr;
  std::shared_ptr<PreviewProbe> preview;
  AudioReports reports;  // the events of every request
  std::string lastUpdate;
  int updates = 0;
};

}  // namespace songs_test
