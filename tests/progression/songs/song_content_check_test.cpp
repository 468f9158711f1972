/*
 * Checks the catalogue's songs against the rules of a run: chart rows, road segments and clip
 * length must agree. CheckChart and CheckMap each take raw CSV text and return a list of problem
 * texts, so one test can raise them as failures and the other can count them. Flights links the
 * two, turning a chart's length jumps into time spans in which CheckMap accepts a gap. Map
 * settings must be loaded before CheckMap runs, and a song end of 0 turns the end checks off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/game_object.h"
#include "framework/data/csv_util.h"
#include "progression/songs/song_item_group.h"
#include "run/core/boom_event_key.h"
#include "run/core/jump_point_param.h"
#include "run/core/point.h"
#include "run/core/point_setting.h"
#include "run/map/map_core.h"
#include "run/map/map_item.h"
#include "support/engine_fixture.h"

namespace songs_test {
namespace {

constexpr int kLineScale = 512;
constexpr int kSpeedChangeType = -2;  // no object of its own

// The songs of the catalogue, committed and converted at set-up, checked as a run would use
// them: each chart row of a known point type and placeable, each map segment on a template
// that exists, covering the song (but for gaps the chart's length jumps fly over), and nothing
// of the chart after the clip ends.
class SongContentCheckTest : public testing_support::EngineTest {
 protected:
  // Gathers problems instead of stopping at the first, so one row can add several. Times are in
  // milliseconds on the song's own clock.
  std::vector<std::string> CheckChart(const std::string& text, int songEndMs) {
    std::vector<std::string> problems;
    PointSetting* table = PointSetting::Instance();
    for (const Point& row : Point::Parsing(text, 2, 0, 3000)) {
      const std::string at = "row at " + std::to_string(row.StartTime) + " ms: ";
      // Speed change rows place nothing, so they skip the table lookup but still go through the
      // line and time checks below.
      if (row.pointType != kSpeedChangeType) {
        PointSettingItem* item = table->GetItem(row.pointType);
        if (!item)
          problems.push_back(at + "unknown point type " + std::to_string(row.pointType));
        else if (item->prefab.empty() ||
                 !engine::Resources::Exists<engine::GameObject>(item->prefab))
          problems.push_back(at + "type " + std::to_string(row.pointType) +
                             " has no template to place");
      }
      if (row.line < 0 || row.line > kLineScale) problems.push_back(at + "line off the road");
      if (row.StartTime < 0) problems.push_back(at + "before the song");
      // EndTime 0 means the row has no end, so it must not be compared with StartTime.
      if (row.EndTime != 0 && row.EndTime < row.StartTime) problems.push_back(at + "ends first");
      // The later of the two times counts, because EndTime may be 0. With a song end of 1000, a
      // row from 900 to 1200 gives 1200 and is reported; a row at exactly 1000 is reported too.
      if (songEndMs > 0 && std::max(row.StartTime, row.EndTime) >= songEndMs)
        problems.push_back(at + "after the clip's end at " + std::to_string(songEndMs) + " ms");
    }
    return problems;
  }

  // Song times in which the chart's length jumps are in the air: a gap there is jumped over.
  static std::vector<std::pair<int, int>> Flights(const std::string& chart) {
    std::vector<std::pair<int, int>> flights;
    for (Point& row : Point::Parsing(chart, 2, 0, 3000))
      if (BoomEventKey::IsLengthJump(row.boomEventKey))
        flights.push_back(
            {row.StartTime, row.StartTime + JumpPointParam::NewLength(row, 0).jumpTime});
    return flights;
  }

  std::vector<std::string> CheckMap(const std::string& text, int songEndMs,
                                    const std::vector<std::pair<int, int>>& flights = {}) {
    // One jump has to span the whole gap; two jumps that meet in the middle do not count. For a
    // gap from 400 to 500, a take-off at 300 that lands at 500 or later passes, while a take-off
    // at 450 fails whatever its length.
    auto jumped = [&flights](int from, int to) {
      for (const auto& [up, down] : flights)
        if (up <= from && to <= down) return true;
      return false;
    };
    std::vector<std::string> problems;
    std::vector<MapItem> segments = Corvel::CsvUtil::LoadObjects<MapItem>(text, true);
    if (segments.empty()) problems.push_back("the map has no segment");
    // The sweep below compares each start with the road covered so far, which works only on
    // segments in start order.
    std::sort(segments.begin(), segments.end(),
              [](const MapItem& a, const MapItem& b) { return a.startTime < b.startTime; });
    // Beginning at the first segment's own start makes a late road one problem, not also a gap. An
    // empty map begins at 0, so with a known song end it is reported twice: no segment, and a road
    // that ends too soon.
    int covered = segments.empty() ? 0 : segments.front().startTime;
    if (covered > 0) problems.push_back("the road starts at " + std::to_string(covered) + " ms");
    for (const MapItem& s : segments) {
      auto setting = MapCore::_GetMapSetting(s.MapID);
      if (!setting)
        problems.push_back("MapID " + std::to_string(s.MapID) + " has no setting row");
      else if (!engine::Resources::Exists<engine::GameObject>(setting->prefab))
        problems.push_back("MapID " + std::to_string(s.MapID) + ": no template " + setting->prefab);
      if (s.startTime > covered && !jumped(covered, s.startTime))
        problems.push_back("a gap in the road at " + std::to_string(covered));
      // Overlapping segments are allowed, and a short one inside a long one must not pull the
      // covered time back.
      covered = std::max(covered, s.endTime);
    }
    if (songEndMs > 0 && covered < songEndMs)
      problems.push_back("the road ends at " + std::to_string(covered) + " ms, the song at " +
                         std::to_string(songEndMs));
    return problems;
  }
};

TEST_F(SongContentCheckTest, EverySongsChartAndMapFitTheRun) {
  auto* catalogue = engine::Resources::Load<SongItemGroup>(SongItemGroup::kResourcePath);
  auto* packaged = engine::Resources::Load<SongItemGroup>(SongItemGroup::kPackagedSongsPath);
  ASSERT_NE(catalogue, nullptr);
  ASSERT_NE(packaged, nullptr) << "the songs converted at set-up are missing";
  EXPECT_EQ(packaged->songItem.size(), 9u);  // eight packaged, one offered for download
  auto* settingText = engine::Resources::Load<engine::TextAsset>("Map/Setting/Setting");
  ASSERT_NE(settingText, nullptr);
  MapCore::_LoadMapSetting(settingText->text());

  // A copy, so that adding the packaged songs leaves the loaded catalogue as it was.
  std::vector<SongItemRef> rows = catalogue->songItem;
  rows.insert(rows.end(), packaged->songItem.begin(), packaged->songItem.end());
  int charts = 0;
  for (const SongItemRef& row : rows) {
    SCOPED_TRACE(row->disName);
    int songEndMs = 0;
    // Chart times count from startTime within the clip, so it is taken off the clip's length. The
    // 1000LL widens the product first: at 44100 Hz a 32-bit product would overflow after about 48
    // seconds. Without a clip the end stays 0 and is not checked.
    if (engine::AudioClip* clip = row->audioClip.get())
      songEndMs = static_cast<int>(clip->samples() * 1000LL / clip->frequency()) - row->startTime;
    if (engine::TextAsset* chart = row->textAsset.get()) {
      ++charts;
      for (const std::string& p : CheckChart(std::string(chart->text()), songEndMs))
        ADD_FAILURE() << p;
    }
    const std::string chartText = row->textAsset ? std::string(row->textAsset->text()) : "";
    if (engine::TextAsset* map = row->mapAsset.get())
      for (const std::string& p : CheckMap(std::string(map->text()), songEndMs, Flights(chartText)))
        ADD_FAILURE() << p;
    if (!row->download && row->textAsset.get()) {
      EXPECT_NE(row->audioClip.get(), nullptr);
    }
  }
  // Keeps the test from passing when hardly any chart was read.
  EXPECT_GE(charts, 8);
  // Charts of the pack that no row names yet are still read by the same rules.
  for (engine::TextAsset* chart : engine::Resources::LoadAll<engine::TextAsset>("Charts")) {
    SCOPED_TRACE(chart->name());
    // No row means no clip to measure, so 0 leaves the end check out.
    for (const std::string& p : CheckChart(std::string(chart->text()), 0)) ADD_FAILURE() << p;
  }
  // Every reference of the catalogues resolved.
  for (const std::string& w : log->Messages(engine::LogType::Warning)) ADD_FAILURE() << w;
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(SongContentCheckTest, TheCheckFindsEachKindOfFault) {
  auto* settingText = engine::Resources::Load<engine::TextAsset>("Map/Setting/Setting");
  ASSERT_NE(settingText, nullptr);
  MapCore::_LoadMapSetting(settingText->text());
  const std::string header =
      "line,FixedPoint,StartTime,EndTime,itemKey,eventKey,pointType,boomEventKey\n-\n";
  // problems is the total of both checks against a song of 1000 ms. In the case of the short road,
  // segments 0 to 400 and 500 to 800 leave a gap at 400 and end 200 ms early, which makes 2.
  struct Case {
    const char* name;
    std::string chart;
    std::string map;
    size_t problems;
  } cases[] = {
      {"sound", header + "0,,100,0,,,1,\n256,,200,0,,,-2,CS_1.2\n",
       "MapID,startTime,endTime,yChange\n1,0,1000,0\n", 0},
      {"unknown type", header + "0,,100,0,,,77,\n", "MapID,startTime,endTime,yChange\n1,0,1000,0\n",
       1},
      {"type without a template", header + "0,,100,0,,,50,\n",
       "MapID,startTime,endTime,yChange\n1,0,1000,0\n", 1},
      {"after the clip", header + "0,,900,1200,,,1,\n",
       "MapID,startTime,endTime,yChange\n1,0,1000,0\n", 1},
      {"map ID without a row", header, "MapID,startTime,endTime,yChange\n9,0,1000,0\n", 1},
      {"road short of the end", header, "MapID,startTime,endTime,yChange\n1,0,400,0\n1,500,800,0\n",
       2},
      {"gap jumped over", header + "0,,300,0,,,4,!LJump_600_3_0\n",
       "MapID,startTime,endTime,yChange\n1,0,400,0\n1,500,1000,0\n", 0},
      {"gap not jumped over", header + "0,,450,0,,,4,!LJump_600_3_0\n",
       "MapID,startTime,endTime,yChange\n1,0,400,0\n1,500,1000,0\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckChart(c.chart, 1000).size() + CheckMap(c.map, 1000, Flights(c.chart)).size(),
              c.problems);
  }
}

}  // namespace
}  // namespace songs_test
