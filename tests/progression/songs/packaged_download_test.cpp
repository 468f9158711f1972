/*
 * Takes one song from its catalogue row to a playable clip, with the row's address replaced by a
 * local server that answers with the generated file's own bytes. The saves load first and the
 * catalogue start-up runs to its end, and only then is the song looked up and requested. The
 * transfer runs on worker threads while the test steps frames to receive the report. The decoded
 * clip is then measured against a packaged one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "framework/net/scripted_http_server.h"
#include "framework/net/worker_threads.h"
#include "song_catalogue_fixture.h"

namespace songs_test {
namespace {

namespace fs = std::filesystem;

// The catalogue's song offered for download only, served from a loopback server: it comes
// down whole, decodes and plays as long as the song it was made from.
class PackagedDownloadTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // Workers have to be idle before the base class takes the world down, since their callbacks
    // are delivered through its frames.
    EXPECT_TRUE(framework::net::WorkerThreads::Shared().WaitIdle(std::chrono::seconds(30)));
    EngineTest::TearDown();
  }
};

TEST_F(PackagedDownloadTest, TheDownloadOnlySongComesFromItsServerAndPlays) {
  GameTools::StartToolCoroutine(HSave::Load());
  ASSERT_TRUE(world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20, kDt));
  engine::Coroutine startUp = GameTools::StartToolCoroutine(SongManager::Init_SongManager());
  ASSERT_TRUE(world->RunUntil([&] { return startUp.IsDone(); }, 50, kDt));

  auto* packaged = engine::Resources::Load<SongItemGroup>(SongItemGroup::kPackagedSongsPath);
  ASSERT_NE(packaged, nullptr);
  SongManager::SongItemPtr song;
  for (const SongItemRef& row : packaged->songItem)
    if (row->download) song = SongManager::GetSongItem(row->disName);
  ASSERT_NE(song, nullptr);
  EXPECT_EQ(song->downloadURL.rfind("https://", 0), 0u);  // what the game ships
  EXPECT_TRUE(song->shopItem);
  // Without this check, the same question after the download could be answered by audio that was
  // there beforehand.
  EXPECT_FALSE(SongManager::HasClip(song));

  const fs::path file =
      fs::path(engine::App().generatedRoot) / "Downloads" / (song->fileName + ".mp3");
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // A file that could not be opened leaves the stream empty, so this stops the test as well as a
  // file that is too short.
  ASSERT_GT(bytes.str().size(), 100000u);
  EXPECT_EQ(song->fileSize, static_cast<float>(bytes.str().size()));
  // The route reads the bytes by reference. The server is declared after the stream, so it is
  // destroyed first and never outlives what it serves.
  nettest::ScriptedHttpServer server({{"/song.mp3", [&](const nettest::ReceivedRequest&) {
                                         return nettest::Answer(200, "OK", bytes.str());
                                       }}});
  song->downloadURL = server.Url("/song.mp3");

  std::vector<std::string> reports;
  SongManager::TryDownloadSong(
      song, SongManager::DownloadCallBack(
                [&](SongManager::SongItemPtr, std::string error) { reports.push_back(error); }));
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The report arrives only while frames are stepped, and the time a transfer takes is not tied to
  // a number of frames, so the limit is 60 seconds of real time.
  while (reports.empty() && std::chrono::steady_clock::now() < until) {
    Step(1, kDt);
    std::this_thread::yield();
  }
  ASSERT_EQ(reports, std::vector<std::string>{""});
  EXPECT_TRUE(SongManager::HasClip(song));
  engine::AudioClip* clip = SongManager::GetCilp(song);
  ASSERT_NE(clip, nullptr);
  // The packaged clip of the same song, at another difficulty, is as long to the sample.
  SongManager::SongItemPtr packagedTwin;
  // The twin is a packaged row whose whole name begins the downloaded song's name. If several rows
  // match, the last one is used.
  for (const SongItemRef& row : packaged->songItem)
    if (!row->download && song->disName.rfind(row->disName, 0) == 0)
      packagedTwin = SongManager::GetSongItem(row->disName);
  ASSERT_NE(packagedTwin, nullptr);
  ASSERT_NE(SongManager::GetCilp(packagedTwin), nullptr);
  EXPECT_EQ(clip->samples(), SongManager::GetCilp(packagedTwin)->samples());
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace songs_test
