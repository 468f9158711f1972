/*
 * Follows a song preview from SongManager::PrePlaySong to the player, for songs whose audio is
 * packaged, on disk or still to be fetched. Packaged or cached audio plays at once; otherwise the
 * song waits as downloadCallBackItem until its clip arrives, and plays if nothing has replaced or
 * stopped it. The fixture records stop events by song name and the preview's notifications in
 * order, which the tests check beside the player's clip. The last test asks TryDownloadSong for
 * audio without a preview.
 */
#include <gtest/gtest.h>

#include "song_audio_fixture.h"

namespace songs_test {
namespace {

class SongPreviewTest : public SongAudioTest {
 protected:
  void SetUp() override {
    SongAudioTest::SetUp();
    SongManager::onStopPlaySong() += [this](std::string name) { stopped.push_back(name); };
  }
  // The clip on the player; a one-second clip ends within the frames a decode takes.
  std::string Playing() const { return source->clip() ? source->clip()->name() : "-"; }
  Names stopped;
};

TEST_F(SongPreviewTest, APackagedPreviewPlaysAtOnceAndStopsWithItsNotifications) {
  SongManager::PrePlaySong(Song("Packed"));
  EXPECT_EQ(SongManager::PlayingAudio(), "Packed");
  EXPECT_EQ(source->clip(), Song("Packed")->audioClip.get());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->volume(), 1.0f);
  EXPECT_EQ(preview->seen, (Names{"OnSongSwitch", "OnSongSwitch", "OnSongPlay"}));
  EXPECT_EQ(SongManager::downloadCallBackItem(), nullptr);
  Frames(4);

  preview->seen.clear();
  SongManager::StopAllSong();
  EXPECT_EQ(source->clip(), nullptr);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(SongManager::PlayingAudio(), "");
  EXPECT_EQ(stopped, Names{"Packed"});
  EXPECT_EQ(preview->seen, Names{"OnSongStop"});
}

TEST_F(SongPreviewTest, StopAllSongWithoutAPreviewStopsThePlayerAndSendsNothing) {
  // Put on the player directly, not through PrePlaySong, so SongManager has no preview to name in
  // a stop event; the clip and the volume are reset all the same.
  source->set_clip(Song("Packed")->audioClip.get());
  source->Play();
  source->set_volume(0.3f);
  SongManager::StopAllSong();
  EXPECT_EQ(source->clip(), nullptr);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->volume(), 1.0f);
  EXPECT_TRUE(preview->seen.empty());
  EXPECT_TRUE(stopped.empty());
}

TEST_F(SongPreviewTest, APreviewReplacedBeforeItsAudioArrivesStaysSilentButItsClipIsCached) {
  // With the file on disk the clip needs a decode but no download, which leaves some frames in
  // which to replace the preview.
  WriteBytes(LocalFile("Remote"), mp3);
  SongManager::PrePlaySong(Song("Remote"));  // decodes first
  EXPECT_EQ(SongManager::downloadCallBackItem(), Song("Remote"));
  EXPECT_EQ(Playing(), "-");
  SongManager::PrePlaySong(Song("Packed"));
  // Remote gets its stop event although it was never heard.
  EXPECT_EQ(stopped, Names{"Remote"});
  ASSERT_TRUE(StepUntil([] { return SongManager::cacheAudioClip().count("Remote") > 0; }));
  // The clip is cached by now; the extra frames would show it if it still took over the player.
  Frames(2);
  EXPECT_EQ(Playing(), "Packed");
  EXPECT_EQ(SongManager::PlayingAudio(), "Packed");
  EXPECT_NE(SongManager::GetCilp(Song("Remote")), nullptr);

  // Stopped while waiting: nothing plays either.
  WriteBytes(LocalFile("Other"), mp3);
  SongManager::PrePlaySong(Song("Other"));
  SongManager::StopAllSong();
  EXPECT_EQ(SongManager::downloadCallBackItem(), nullptr);
  ASSERT_TRUE(StepUntil([] { return SongManager::cacheAudioClip().count("Other") > 0; }));
  Frames(2);
  EXPECT_EQ(Playing(), "-");
  EXPECT_EQ(SongManager::PlayingAudio(), "");
}

TEST_F(SongPreviewTest, APreviewOfAMissingSongDownloadsItThenPlaysIt) {
  SongManager::PrePlaySong(Song("Remote"));
  EXPECT_EQ(SongManager::downloadCallBackItem(), Song("Remote"));
  EXPECT_TRUE(SongManager::GetSongState(Song("Remote"))->downloading);
  ASSERT_TRUE(StepUntil([&] { return Playing() == "file_Remote"; }));
  EXPECT_EQ(SongManager::PlayingAudio(), "Remote");
  EXPECT_EQ(SongManager::downloadCallBackItem(), nullptr);
  EXPECT_EQ(Requests("/remote.mp3"), 1);
  EXPECT_EQ(preview->seen.back(), "OnSongPlay");
  // A cached song plays at once the next time.
  SongManager::StopAllSong();
  // No frame is stepped between this call and the check, so the clip must come from the cache.
  SongManager::PrePlaySong(Song("Remote"));
  EXPECT_EQ(Playing(), "file_Remote");
}

// What the run core asks before a run: the song's audio made present, reported once, then its
// clip.
TEST_F(SongPreviewTest, EachSongsAudioIsReportedOnceAndItsClipHandedOut) {
  // reported is true when the callback got no error. Missing is answered once as well, with a
  // failure and no clip.
  struct Case {
    const char* song;
    bool reported;
  } cases[] = {{"Packed", true}, {"Missing", false}, {"Remote", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.song);
    std::vector<bool> got;
    SongManager::TryDownloadSong(
        Song(c.song),
        SongManager::DownloadCallBack(
            [&got](SongManager::SongItemPtr, std::string error) { got.push_back(error.empty()); }));
    ASSERT_TRUE(StepUntil([&] { return !got.empty(); }));
    Settle();
    EXPECT_EQ(got, std::vector<bool>{c.reported});
    EXPECT_EQ(SongManager::GetCilp(Song(c.song)) != nullptr, c.reported);
  }
}

}  // namespace
}  // namespace songs_test
