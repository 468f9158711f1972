#include <gtest/gtest.h>

#include <filesystem>

#include "song_audio_fixture.h"

namespace songs_test {
namespace {
namespace fs = std::filesystem;

TEST_F(SongAudioTest, AudioIsPresentWhenPackagedOrWhenTheLocalFileIsLongEnough) {
  // Remote wants the mp3's size; Short wants one byte more than the same file.
  WriteBytes(LocalFile("Remote"), mp3);
  WriteBytes(LocalFile("Short"), mp3);
  WriteBytes(LocalFile("Empty"), "");  // long enough for its row, but empty
  struct Case {
    const char* song;
    bool present;
    bool clipAtOnce;  // GetCilp before any decoding
  } cases[] = {
      {"Packed", true, true},  {"Silent", false, false}, {"Remote", true, false},
      {"Short", false, false}, {"Other", false, false},  {"Empty", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.song);
    log->Clear();
    EXPECT_EQ(SongManager::HasClip(Song(c.song)), c.present);
    EXPECT_EQ(SongManager::GetCilp(Song(c.song)) != nullptr, c.clipAtOnce);
    EXPECT_EQ(log->Contains(engine::LogType::Warning, "文件大小对不上!"),
              std::string(c.song) == "Short");
  }
  EXPECT_EQ(SongManager::GetCilp(Song("Packed")), Song("Packed")->audioClip.get());
  EXPECT_FALSE(SongManager::HasClip(nullptr));
  EXPECT_EQ(LocalFile("Remote"),
            fs::path(engine::Application::persistentDataPath() + "/Music/file_Remote.mp3"));
}

TEST_F(SongAudioTest, PackagedSongsReportSuccessInsideTheRequestWhateverTheNetwork) {
  server.reset();  // nothing answers any more
  AudioReports got;
  Request("Packed", got);
  EXPECT_EQ(got.errors, Names{""});  // the routine's first step runs inside the call
  EXPECT_EQ(reports.events, Names{"finish:Packed"});
  EXPECT_TRUE(got.progress.empty());
}

TEST_F(SongAudioTest, APresentFileIsDecodedOnceAndCachedForLaterRequests) {
  WriteBytes(LocalFile("Remote"), mp3);
  AudioReports first = RequestAndWait("Remote");
  EXPECT_EQ(first.errors, Names{""});
  engine::AudioClip* clip = SongManager::GetCilp(Song("Remote"));
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(SongManager::cacheAudioClip().at("Remote").get(), clip);
  EXPECT_NEAR(clip->length(), 1.0f, 0.1f);

  AudioReports again;
  Request("Remote", again);
  EXPECT_EQ(again.errors, Names{""});  // cached: at once
  EXPECT_EQ(SongManager::GetCilp(Song("Remote")), clip);
  EXPECT_EQ(reports.events, (Names{"finish:Remote", "finish:Remote"}));
  EXPECT_EQ(Requests("/remote.mp3"), 0);
}

// Requests that would otherwise never report still report, exactly once.
TEST_F(SongAudioTest, RequestsWithoutAnyWayToAudioFailOnce) {
  WriteBytes(LocalFile("Broken"), std::string(mp3.size(), 'x'));
  struct Case {
    const char* song;
    std::string error;
  } cases[] = {
      {"Silent", "No AudioClip"},
      // An undecodable file is dropped, so that the next request downloads it again.
      {"Broken", "Decode Failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.song);
    reports.events.clear();
    AudioReports got = RequestAndWait(c.song);
    Frames(4);
    EXPECT_EQ(got.errors, Names{c.error});
    EXPECT_EQ(reports.events, Names{"failed:" + std::string(c.song) + ":" + c.error});
    EXPECT_EQ(SongManager::GetCilp(Song(c.song)), nullptr);
    EXPECT_FALSE(fs::exists(LocalFile(c.song)));
  }
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "urlERROR:"));
  EXPECT_EQ(Requests("/broken.mp3"), 0);
}

}  // namespace
}  // namespace songs_test
