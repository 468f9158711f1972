/*
 * Checks how the start-up turns rows and track lists into song lists, a level table and progress
 * reports, including input that is missing, repeated or null. Most tests write small assets, run
 * the start-up and compare the resulting lists and tracked errors exactly. Tests with several
 * cases restart the world for each, so that nothing from one run reaches the next. Two tests also
 * reach into the loaded asset and empty a row, which cannot be written through the row helper.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "song_catalogue_fixture.h"

namespace songs_test {
namespace {

class CatalogueStartUpTest : public SongCatalogueTest {};

TEST_F(CatalogueStartUpTest, SortsTheTrackListAndReportsBadNames) {
  // Eight rows cover the cases at once: a hidden row, two shop songs, a repeated name and an empty
  // one. B claims to be a shop item although only the normal list names it.
  Catalogue(4, json::array({Row("A", {{"Vol", "first"}, {"needUnlock", false}}),
                            Row("B", {{"mark", "Hot"}, {"shopItem", true}}), Row("C"),
                            Row("H", {{"display", false}}), Row("S1"), Row("S2", {{"mark", "New"}}),
                            Row("A", {{"Vol", "second"}}), Row("")}));
  TrackLists(json::array({{{"LocalizationKey", "en"},
                           {"songNames", {"A", "B", "", "Missing", "H", "C"}},
                           {"shopSongNames", {"S1", "Gone", "S2"}}},
                          {{"LocalizationKey", "zh"}, {"songNames", {"C"}}}}),
             3.9f);
  Start();

  // Of the six listed names, the empty one and Missing are dropped. Hidden H stays, because hiding
  // affects the level table and not this list.
  EXPECT_EQ(SongManager::normalSongs(), (Names{"A", "B", "H", "C"}));
  EXPECT_EQ(SongManager::allSongs(), SongManager::normalSongs());
  EXPECT_EQ(SongManager::shopSongs(), (Names{"S1", "S2"}));
  // B is hot through its own mark, while S1 and S2 are hot because they are in the shop list.
  EXPECT_EQ(SongManager::hotSongs(), (Names{"B", "S1", "S2"}));
  // The list a song is in decides this flag, whatever its row says: B loses it and S1, whose row
  // never set it, gains it.
  EXPECT_FALSE(Song("B")->shopItem);
  EXPECT_TRUE(Song("S1")->shopItem);
  // Being in the shop list replaced the row's own mark, which was New.
  EXPECT_EQ(Song("S2")->mark, "Hot");
  // The asset's 3.9 is cut down to 3, not rounded to 4.
  EXPECT_EQ(SongManager::StartIndex(), 3);
  EXPECT_EQ(SongManager::TrackListDic().size(), 2u);
  ASSERT_NE(SongManager::currentTrackList(), nullptr);
  EXPECT_EQ(SongManager::currentTrackList()->LocalizationKey, "en");  // no list for "" : "en"

  // The first row of a name wins; the repeat and the empty name get no state.
  EXPECT_EQ(Song("A")->Vol, "first");
  // Eight rows less the repeated A and the empty name leave six.
  EXPECT_EQ(SongManager::songItemGroup().size(), 6u);
  EXPECT_TRUE(log->Contains("歌曲列表出现相同显示名的歌曲:A"));
  EXPECT_TRUE(log->Contains("歌曲列表出现空名称歌曲"));
  // The normal list is checked before the shop list, so Gone comes last.
  EXPECT_EQ(Errors(),
            (Names{"SongManager_songName IsNullOrEmpty", "SongManager_SongItem Is Null:Missing",
                   "SongManager_SongItem Is Null:Gone"}));
  EXPECT_EQ(SongManager::GetSongItem("Missing"), nullptr);
  ASSERT_NE(SongManager::levelAndSongItem(), nullptr);
  // Hidden H gets no level. That leaves A, B and C for four levels, so level 4 has A again.
  EXPECT_EQ(Levels(4), (Names{"A", "B", "C", "A"}));
}

TEST_F(CatalogueStartUpTest, TrackListFollowsTheLanguage) {
  struct Case {
    const char* language;
    const char* firstSong;
  };
  Catalogue(1, json::array({Row("A"), Row("B"), Row("C")}));
  // Two lists for "en": the later one replaces the earlier.
  TrackLists(json::array({{{"LocalizationKey", "en"}, {"songNames", {"A"}}},
                          {{"LocalizationKey", "zh"}, {"songNames", {"B"}}},
                          {{"LocalizationKey", "en"}, {"songNames", {"C"}}}}));
  // French has no list and takes the English one, so it gets C from the later of the two English
  // lists, just as English does.
  for (Case c : {Case{"zh", "B"}, {"en", "C"}, {"fr", "C"}}) {
    SCOPED_TRACE(c.language);
    RestartWorld();
    // Set after the restart and before the start-up, which reads it to choose the list.
    HGameManager::set_LocalizationKey(c.language);
    RunStartUp();
    EXPECT_EQ(SongManager::normalSongs(), Names{c.firstSong});
    EXPECT_EQ(SongManager::TrackListDic().size(), 2u);
  }
}

TEST_F(CatalogueStartUpTest, MissingAssetsLeaveAnEmptyCatalogue) {
  Start();
  // Each missing asset is reported once, and the start-up still runs to its end instead of
  // stopping at the first.
  EXPECT_EQ(Errors(), (Names{"SongItemGroup is Null", "TrackListSetting is Null"}));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Setting/SongItemGroup"));
  EXPECT_EQ(SongManager::SongItemGroup(), nullptr);
  EXPECT_TRUE(SongManager::normalSongs().empty());
  EXPECT_EQ(SongManager::currentTrackList(), nullptr);
  EXPECT_EQ(SongManager::GetSongItemByLevel(1), nullptr);
  EXPECT_FALSE(SongManager::InBossLevel(1));
  EXPECT_EQ(SongManager::GetLevelIcon(1), nullptr);
  // Calls with no song are logged and change nothing.
  SongManager::AddSong(nullptr, 1);
  SongManager::BuySong(nullptr);
  SongManager::SetLastSong(nullptr);
  // Even without a song a state object comes back, so callers can read it without a null check.
  EXPECT_FALSE(SongManager::GetSongState(nullptr)->has);
  EXPECT_TRUE(probe->seen.empty());
  EXPECT_TRUE(SongManager::songItemGroup().empty());
}

TEST_F(CatalogueStartUpTest, TrackListsWithoutTheLanguageOrEnglishListNothing) {
  Catalogue(2, json::array({Row("A")}));
  TrackLists(json::array({{{"LocalizationKey", "zh"}, {"songNames", {"A"}}}}));
  Start();
  EXPECT_EQ(SongManager::currentTrackList(), nullptr);
  EXPECT_TRUE(SongManager::normalSongs().empty());
  // No track list applies, so no level gets a song even though the row exists.
  EXPECT_EQ(Levels(2), (Names{"-", "-"}));
  EXPECT_NE(Song("A"), nullptr);  // the rows are still known by name
}

TEST_F(CatalogueStartUpTest, StatePassMovesTheBarAndYieldsEverySeventhRow) {
  struct Case {
    int rows;
    std::vector<float> bar;
    int frames;  // frames the state pass waits
  };
  // The pass takes one step for every seven rows, rounded up, and each step moves the bar by an
  // equal share of 0.1. Fifteen rows give three steps of about 0.033, fourteen give two of 0.05
  // and three give one of 0.1. Each step waits a frame. The list is two longer than the frame
  // count because it also holds the opening 0.25 and the second 0.35.
  for (const Case& c :
       {Case{15, {0.25f, 0.25f + 0.1f / 3, 0.25f + 0.2f / 3, 0.35f, 0.35f}, 3},
        Case{14, {0.25f, 0.30f, 0.35f, 0.35f}, 2}, Case{3, {0.25f, 0.35f, 0.35f}, 1}}) {
    SCOPED_TRACE(c.rows);
    RestartWorld();
    json rows = json::array();
    for (int i = 0; i < c.rows; ++i) rows.push_back(Row("S" + std::to_string(i)));
    Catalogue(1, rows);
    Tracks({"S0"});
    std::vector<float> bar;
    // Subscribed before the start-up begins, otherwise the opening value would be missed.
    H_UIFramework::UIManager::OnPropressUpdate() +=
        H_Action<std::string, std::string, float, bool, float>(
            [&](std::string, std::string, float value, bool, float) { bar.push_back(value); });
    engine::Coroutine startUp = GameTools::StartToolCoroutine(SongManager::Init_SongManager());
    // The routine must still be running before each of these frames, which shows that the pass
    // does not wait fewer frames than expected.
    for (int frame = 0; frame < c.frames; ++frame) {
      EXPECT_FALSE(startUp.IsDone()) << frame;
      Frames(1);
    }
    ASSERT_TRUE(world->RunUntil([&] { return startUp.IsDone(); }, 3, kDt));
    ASSERT_EQ(bar.size(), c.bar.size());
    for (size_t i = 0; i < bar.size(); ++i) EXPECT_NEAR(bar[i], c.bar[i], 1e-5f) << i;
    // The start-up goes on from 0.35: the pass never passes it.
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    // Compared without a tolerance, so a sum that rounding carries just above 0.35 fails although
    // the check of single values would accept it.
    EXPECT_LE(*std::max_element(bar.begin(), bar.end()), 0.35f);
    EXPECT_EQ(SongManager::songItemGroup().size(), static_cast<size_t>(c.rows));
  }
}

TEST_F(CatalogueStartUpTest, CatalogueGetSongItemSkipsHiddenRows) {
  Catalogue(
      1, json::array({Row("H", {{"display", false}}), Row("A"), Row("H2", {{"display", false}})}));
  auto* group = engine::Resources::Load<SongItemGroup>(SongItemGroup::kResourcePath);
  ASSERT_NE(group, nullptr);
  struct Case {
    int index;
    const char* expected;  // nullptr: no row
  };
  // Index 0 is hidden, so the search moves on to A. Index 2 is hidden too, but no row follows it
  // and it is returned itself. Indexes outside the list give null.
  for (Case c : {Case{0, "A"}, {1, "A"}, {2, "H2"}, {3, nullptr}, {-1, nullptr}}) {
    SongItem* row = group->GetSongItem(c.index);
    if (c.expected)
      EXPECT_EQ(row ? row->disName : "null", c.expected) << c.index;
    else
      EXPECT_EQ(row, nullptr) << c.index;
  }
  // The search from hidden row 0 now meets a null at row 1 and ends there, without going on to H2.
  group->songItem[1] = nullptr;
  EXPECT_EQ(group->GetSongItem(0), nullptr);  // a null row stops the search
}

TEST_F(CatalogueStartUpTest, NullRowIsReportedAndSkipped) {
  Catalogue(1, json::array({Row("A"), Row("B")}));
  Tracks({"A", "B"});
  auto* group = engine::Resources::Load<SongItemGroup>(SongItemGroup::kResourcePath);
  ASSERT_NE(group, nullptr);
  // The row is emptied before Start, and the start-up sees the change because it loads the same
  // asset object.
  group->songItem[0] = nullptr;
  Start();
  // The null row is reported by its index, and then once more by name when the track list asks for
  // A. B is unaffected.
  EXPECT_EQ(Errors(),
            (Names{"SongManager_List_SongItem Is Null:0", "SongManager_SongItem Is Null:A"}));
  EXPECT_EQ(SongManager::normalSongs(), Names{"B"});
}

}  // namespace
}  // namespace songs_test
