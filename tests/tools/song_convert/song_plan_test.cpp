/*
 * Feeds small plan files to ReadSongsPlan and checks either the parsed song or the reason given
 * for refusing it. A case supplies only the content of the songs array; the fixture wraps it in a
 * fixed document whose one source is "a", so the outcome depends on that song entry alone.
 */
#include "tools/song_convert/song_plan.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/engine_fixture.h"

namespace song_convert_test {
namespace {

using namespace song_convert;

class SongPlanTest : public testing_support::EngineTest {
 protected:
  std::optional<SongsPlan> Read(const std::string& songs, std::string& error) {
    const std::string path = (dataDir / "plan.json").string();
    // The raw string needs its own delimiter because "(c)" contains the sequence that would end a
    // plain one. The stream is a temporary, so the file is flushed and closed before ReadSongsPlan
    // opens it.
    std::ofstream(path) << R"json({"sources": {"a": {"package": "p", "credit": "c",
        "copyright": "(c)", "licence": "l"}}, "songs": [)json" +
                               songs + "]}";
    return ReadSongsPlan(path, error);
  }
};

TEST_F(SongPlanTest, ABrokenPlanIsRefusedWithItsReason) {
  struct Case {
    const char* name;
    const char* songs;
    const char* says;  // "" for a plan that reads
  } cases[] = {
      {"sound", R"({"folder": "f", "key": "Song1", "source": "a", "difficulty": "hard"})", ""},
      {"unknown difficulty",
       R"({"folder": "f", "key": "S", "source": "a", "difficulty": "insane"})",
       "the difficulty 'insane'"},
      {"unknown source", R"({"folder": "f", "key": "S", "source": "b", "difficulty": "easy"})",
       "unknown source 'b'"},
      {"key with a path in it",
       R"({"folder": "f", "key": "../S", "source": "a", "difficulty": "easy"})",
       "not a plain name"},
      {"download without a file",
       R"({"folder": "f", "key": "S", "source": "a", "difficulty": "easy",
                                      "download": true, "downloadURL": "https://x/s.mp3"})",
       "needs a plain fileName"},
      {"missing folder", R"({"key": "S", "source": "a", "difficulty": "easy"})", "folder"},
      {"not JSON", R"({"folder": )", "plan.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const std::optional<SongsPlan> plan = Read(c.songs, error);
    if (*c.says == 0) {
      ASSERT_TRUE(plan) << error;
      ASSERT_EQ(plan->songs.size(), 1u);
      EXPECT_EQ(plan->songs[0].difficulty, Difficulty::Hard);
      // The entry has no download field, so this checks the default.
      EXPECT_FALSE(plan->songs[0].download);
    } else {
      EXPECT_FALSE(plan);
      // Only a part of the message is compared, which leaves the rest of its wording free.
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace song_convert_test
