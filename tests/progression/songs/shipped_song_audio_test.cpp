#include <gtest/gtest.h>

#include "song_catalogue_fixture.h"

namespace songs_test {
namespace {

// The songs the demo plays first carry packaged audio that decodes; downloaded rows name a
// file and an address to fetch it from.
class ShippedSongAudioTest : public testing_support::EngineTest {};

TEST_F(ShippedSongAudioTest, TheFirstSongsArePackagedAndEveryDownloadedRowIsComplete) {
  GameTools::StartToolCoroutine(HSave::Load());
  ASSERT_TRUE(world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20, kDt));
  engine::Coroutine startUp = GameTools::StartToolCoroutine(SongManager::Init_SongManager());
  ASSERT_TRUE(world->RunUntil([&] { return startUp.IsDone(); }, 50, kDt));

  for (const char* name : {"Neon Drive", "Sky Runner"}) {
    SCOPED_TRACE(name);
    SongManager::SongItemPtr song = SongManager::GetSongItem(name);
    ASSERT_NE(song, nullptr);
    EXPECT_FALSE(song->download);
    EXPECT_TRUE(SongManager::HasClip(song));
    engine::AudioClip* clip = SongManager::GetCilp(song);
    ASSERT_NE(clip, nullptr);
    // Long enough to outlast the song's start offset and a run's opening.
    EXPECT_GT(clip->length() - song->StartTime() / 1000.0f, 10.0f);
  }
  for (const std::string& name : SongManager::allSongs()) {
    SongManager::SongItemPtr song = SongManager::GetSongItem(name);
    ASSERT_NE(song, nullptr) << name;
    if (!song->download) continue;
    EXPECT_FALSE(song->fileName.empty()) << name;
    EXPECT_EQ(song->downloadURL.rfind("https://", 0), 0u) << name;
  }
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace songs_test
