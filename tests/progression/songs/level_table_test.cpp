#include <gtest/gtest.h>

#include <algorithm>

#include "song_catalogue_fixture.h"

namespace songs_test {
namespace {

class LevelTableTest : public SongCatalogueTest {
 protected:
  struct Case {
    const char* what;
    Names plain;
    Names hidden;  // plain rows with display false
    std::vector<std::pair<int, std::string>> bosses;
    std::vector<std::pair<std::string, int>> ownedShop;  // shop song, unlock level
    int maxLevel;
    Names levels;
  };

  // A fresh world with the case's catalogue; owned shop songs are unlocked after start-up.
  void Build(const Case& c) {
    HSave::DeleteAllKey();
    RestartWorld();
    json rows = json::array();
    for (const std::string& name : c.plain) {
      const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), name) != c.hidden.end();
      rows.push_back(Row(name, {{"display", !hidden}}));
    }
    Names shop;
    for (const auto& [name, level] : c.ownedShop) {
      rows.push_back(Row(name));
      shop.push_back(name);
    }
    for (const auto& [level, name] : c.bosses)
      if (name != "Ghost") rows.push_back(Row(name));  // "Ghost" is a boss song without a row
    Catalogue(c.maxLevel, rows);
    Tracks(c.plain, shop);
    Bosses(c.bosses);
    Start();
    for (const auto& [name, level] : c.ownedShop) SongManager::AddSong(Song(name), level);
    SongManager::UpdateLevelList();  // an unlock with -1 does not rebuild it
  }
};

TEST_F(LevelTableTest, LevelsFollowTheCycleWithSpecialSongsPutIn) {
  const std::vector<Case> cases = {
      {"boss songs come back one turn later",
       {"A", "B", "C"},
       {},
       {{3, "X"}},
       {},
       7,
       {"A", "B", "X", "C", "A", "B", "X"}},
      {"a hidden song gives its level to the next name",
       {"A", "H", "B", "C"},
       {"H"},
       {},
       {},
       6,
       {"A", "B", "C", "A", "B", "C"}},
      {"an owned shop song joins at its unlock level",
       {"A", "B"},
       {},
       {},
       {{"S", 2}},
       5,
       {"A", "S", "B", "A", "S"}},
      {"boss and shop songs together",
       {"A", "B"},
       {},
       {{2, "X"}},
       {{"S", 4}},
       6,
       {"A", "X", "B", "S", "A", "X"}},
      {"a shop song owned without a level stays out",
       {"A", "B"},
       {},
       {{2, "X"}},
       {{"S", -1}},
       4,
       {"A", "X", "B", "A"}},
      {"a shop song at a boss's level joins at the next level no entry claims",
       {"A", "B"},
       {},
       {{2, "X"}, {4, "Y"}},
       {{"S", 2}},
       5,
       {"A", "X", "S", "Y", "B"}},
      {"an entry above the last level is not placed",
       {"A", "B"},
       {},
       {{9, "X"}},
       {},
       3,
       {"A", "B", "A"}},
      {"a boss song without a row leaves its levels empty",
       {"A", "B"},
       {},
       {{2, "Ghost"}},
       {},
       5,
       {"A", "-", "B", "A", "-"}},
      {"no displayed song in the cycle", {"H1", "H2"}, {"H1", "H2"}, {}, {}, 2, {"-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c);
    EXPECT_EQ(Levels(c.maxLevel), c.levels);
    EXPECT_EQ(SongManager::levelAndSongItem()->size(),
              static_cast<size_t>(std::count_if(c.levels.begin(), c.levels.end(),
                                                [](const std::string& n) { return n != "-"; })));
  }
}

// The table as a person reads it: one "level song" line per level.
std::string Printed(int maxLevel) {
  std::string text;
  for (int level = 1; level <= maxLevel; ++level) {
    SongManager::SongItemPtr song = SongManager::GetSongItemByLevel(level);
    text += std::to_string(level) + " " + (song ? song->disName : "-") + "\n";
  }
  return text;
}

TEST_F(LevelTableTest, ClashingBossAndShopLevelsKeepTheBossesAndMoveTheShopSongsOn) {
  // Two shop songs owned at the two boss levels, and a third at a level of its own after them.
  Build({"", {"A", "B", "C"}, {}, {{2, "X"}, {3, "Y"}}, {{"S", 2}, {"T", 3}, {"U", 4}}, 9, {}});
  EXPECT_EQ(Printed(9), "1 A\n2 X\n3 Y\n4 U\n5 S\n6 T\n7 B\n8 C\n9 A\n");
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "level 2 is taken; \"S\" joins at level 5"));
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "level 3 is taken; \"T\" joins at level 6"));
  // Every owned song stays in the cycle for the later turns.
  EXPECT_EQ(SongManager::tempSongNames(), (Names{"A", "X", "Y", "U", "S", "T", "B", "C"}));
}

TEST_F(LevelTableTest, HiddenSubstituteIsMarkedAndTheCycleKeepsInsertedSongs) {
  Build({"", {"A", "H", "B"}, {"H"}, {{2, "X"}}, {}, 4, {}});
  // Cycle A, X, H, B: level 3 is H's, taken by B.
  EXPECT_EQ(Levels(4), (Names{"A", "X", "B", "A"}));
  EXPECT_TRUE(Song("B")->inTrackList);
  EXPECT_FALSE(Song("A")->inTrackList);
  EXPECT_EQ(SongManager::tempSongNames(), (Names{"A", "X", "H", "B"}));
  EXPECT_EQ(SongManager::tempSongs(), (std::vector<std::pair<int, std::string>>{{2, "X"}}));
  EXPECT_FALSE(log->Contains("找不到该歌曲:"));
}

TEST_F(LevelTableTest, EmptyTableAndLevelZero) {
  Build({"", {"A"}, {}, {}, {}, 0, {}});
  ASSERT_NE(SongManager::levelAndSongItem(), nullptr);
  EXPECT_TRUE(SongManager::levelAndSongItem()->empty());
  EXPECT_EQ(SongManager::GetSongItemByLevel(0), nullptr);
  EXPECT_EQ(SongManager::GetSongItemByLevel(1), nullptr);
}

TEST_F(LevelTableTest, MissingRowIsLogged) {
  Build({"", {"A"}, {}, {{1, "Ghost"}}, {}, 2, {}});
  EXPECT_EQ(Levels(2), (Names{"-", "A"}));
  EXPECT_TRUE(log->Contains("找不到该歌曲:Ghost"));
}

// A broken catalogue's level count does not hang the start-up: it is cut and logged.
TEST_F(LevelTableTest, AnImplausibleLevelCountIsCutAndLogged) {
  Build({"", {"A", "B"}, {}, {}, {}, 2000000000, {}});
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "MaxLevel 2000000000"));
  EXPECT_EQ(SongManager::SongItemGroup()->MaxLevel, 100000);
  EXPECT_EQ(SongManager::GetSongItemByLevel(100000)->disName, "B");
  EXPECT_EQ(SongManager::GetSongItemByLevel(100001), nullptr);
}

TEST_F(LevelTableTest, BossLevelCheckNeedsTheRunToPlayThatSong) {
  Build({"", {"A", "B"}, {}, {{2, "X"}}, {}, 4, {}});
  EXPECT_FALSE(SongManager::InBossLevel(2));  // no run core yet
  auto* core = engine::GameObject::New("GameCore")->AddComponent<GameCore>();
  GameTools::StartToolCoroutine(core->Init_GameCore());
  struct Case {
    const char* running;
    int level;
    bool boss;
  };
  for (Case c :
       {Case{"X", 2, true}, {"A", 2, false}, {"A", 1, false}, {"X", 3, false}, {"X", 9, false}}) {
    core->SetCurrentAudioItem(std::string(c.running));
    EXPECT_EQ(SongManager::InBossLevel(c.level), c.boss) << c.running << " " << c.level;
  }
  EXPECT_EQ(SongManager::bossLevelIcon().count("X"), 1u);
  EXPECT_EQ(SongManager::GetLevelIcon(2), nullptr);  // the boss item has no icon
}

}  // namespace
}  // namespace songs_test
