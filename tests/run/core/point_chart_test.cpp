/*
 * Checks how chart text becomes Point rows and how rows turn back into text. Most tests put two
 * header lines before their rows, pass the text through Point::Parsing by way of Read, then
 * compare the fields, the start times or the captured error log. Rows that cannot be used must
 * drop out without stopping the rows after them. The writing tests send rows through
 * Point::PointToString and read the result again, and the last test does the same with the shipped
 * demo chart.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "run/core/game_setting.h"
#include "run/core/point.h"
#include "settings_pack.h"

namespace run_core_test {
namespace {

class PointChartTest : public SettingsPackTest {
 protected:
  // The default startLine of 2 matches the two "h" lines that the tests put before their rows. A
  // startTime of 0 drops rows with a negative time, so a test that needs such rows has to pass a
  // lower one.
  std::vector<Point> Read(std::string_view text, int startLine = 2, int startTime = 0) {
    return Point::Parsing(text, startLine, startTime, 3000);
  }
  // Keeps the order of the rows, so one comparison checks both which rows were kept and their
  // sequence.
  std::vector<int> Times(const std::vector<Point>& points) {
    std::vector<int> t;
    for (const Point& p : points) t.push_back(p.StartTime);
    return t;
  }
};

// Cells are read in the order line, FixedPoint, StartTime, EndTime, itemKey, eventKey, pointType,
// boomEventKey, and cells after the eighth are ignored. FixedPoint has its own fallbacks: an empty
// cell gives 1 and the unreadable "x" gives -1, while the other unreadable numbers here give 0.
// Numbers may have spaces, a plus sign or leading zeros around them, but text cells keep their
// spaces, as " c " shows.
TEST_F(PointChartTest, CellsOfARow) {
  struct Case {
    const char* row;
    int line, fixed, start, end;
    const char* item;
    const char* event;
    int type;
    const char* boom;
  };
  const Case cases[] = {
      {"12,,5000,0,,,3,", 12, 1, 5000, 0, "", "", 3, ""},
      {"0,x,100,900,coin,RCW_1,50,!CallJump_0_3_1", 0, -1, 100, 900, "coin", "RCW_1", 50,
       "!CallJump_0_3_1"},
      {"512,0,7,8,a b, c ,-2,CS_1.5", 512, -1, 7, 8, "a b", " c ", -2, "CS_1.5"},
      {"abc,,100,x,,,y,", 0, 1, 100, 0, "", "", 0, ""},  // numbers that are not read as 0
      {" 5 ,,-20,+3,,,07,", 5, 1, -20, 3, "", "", 7, ""},
      {"1,,2,3,,,4,key,extra", 1, 1, 2, 3, "", "", 4, "key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // The start time of -1000 keeps the row at -20, which a start time of 0 would leave out.
    std::vector<Point> points = Read(std::string("h\nh\n") + c.row, 2, -1000);
    ASSERT_EQ(points.size(), 1u);
    const Point& p = points[0];
    EXPECT_EQ(p.line, c.line);
    EXPECT_EQ(p.FixedPoint, c.fixed);
    EXPECT_EQ(p.StartTime, c.start);
    EXPECT_EQ(p.EndTime, c.end);
    EXPECT_EQ(p.itemKey, c.item);
    EXPECT_EQ(p.eventKey, c.event);
    EXPECT_EQ(p.pointType, c.type);
    EXPECT_EQ(p.boomEventKey, c.boom);
    EXPECT_EQ(p.instance, nullptr);
    EXPECT_FALSE(p.discard);
    EXPECT_FALSE(p.dynamicHeight);
  }
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

// startLine counts lines from the top without looking at their content: 2 skips the rows at 100
// and 200. A negative value acts like 0, and a value equal to the number of lines gives an empty
// result.
TEST_F(PointChartTest, HeaderLinesAreSkippedWhateverTheyHold) {
  const std::string text = "1,,100,0,,,1,\n2,,200,0,,,1,\n3,,300,0,,,1,\n4,,400,0,,,1,";
  EXPECT_EQ(Times(Read(text, 2)), (std::vector<int>{300, 400}));
  EXPECT_EQ(Times(Read(text, 0)), (std::vector<int>{100, 200, 300, 400}));
  EXPECT_EQ(Times(Read(text, -3)), (std::vector<int>{100, 200, 300, 400}));
  EXPECT_EQ(Times(Read(text, 4)), (std::vector<int>{}));
}

TEST_F(PointChartTest, LineEndsAndEmptyLines) {
  // CR LF line ends, a line of only CR, an empty line and an empty last line give no row.
  const std::string text = "head\r\nhead\r\n1,,100,0,,,1,\r\n\r\n\n2,,200,0,,,1,key\r\n";
  std::vector<Point> points = Read(text);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].boomEventKey, "");
  EXPECT_EQ(points[1].boomEventKey, "key");  // one CR stripped
  // Only one CR is stripped: the key keeps a second one.
  EXPECT_EQ(Read("h\nh\n1,,100,0,,,1,k\r\r")[0].boomEventKey, "k\r");
  // Empty text has fewer lines than the two to be skipped; this must give no rows and no error.
  EXPECT_TRUE(Read("").empty());
  EXPECT_TRUE(Read("h\nh\n").empty());
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

// The start time itself is included: with 500, the row at 500 stays and the one at 499 goes. Rows
// are not sorted by time, so 900 remains ahead of 500.
TEST_F(PointChartTest, RowsBeforeTheSongStartAreLeftOutAndOrderIsKept) {
  const std::string text =
      "h\nh\n5,,900,0,,,1,\n5,,100,0,,,1,\n5,,500,0,,,1,\n5,,499,0,,,1,\n5,,-1,0,,,1,";
  EXPECT_EQ(Times(Read(text, 2, 500)), (std::vector<int>{900, 500}));
  EXPECT_EQ(Times(Read(text, 2, 0)), (std::vector<int>{900, 100, 500, 499}));
}

// The number of cells decides the outcome. Up to three cells, the row is dropped without an error;
// with four to six, it is kept and an error is logged, the missing cells staying empty or 0; with
// seven, only the boom key is absent, which is accepted silently.
TEST_F(PointChartTest, ShortRows) {
  struct Case {
    const char* row;
    bool kept;
    bool logged;
    const char* item;
    const char* event;
    int type;
  };
  const Case cases[] = {
      {"", false, false, "", "", 0},
      {"1,,100", false, false, "", "", 0},
      {"1,,100,0", true, true, "", "", 0},
      {"1,,100,0,it", true, true, "it", "", 0},
      {"1,,100,0,it,ev", true, true, "it", "ev", 0},
      {"1,,100,0,it,ev,6", true, false, "it", "ev", 6},  // no boom key: read as empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    log->Clear();
    std::vector<Point> points = Read(std::string("h\nh\n") + c.row + "\n7,,200,0,,,1,");
    ASSERT_EQ(points.size(), c.kept ? 2u : 1u);
    EXPECT_EQ(points.back().line, 7);  // the next row still reads
    EXPECT_EQ(log->Contains(engine::LogType::Error, "点文件解析出错!"), c.logged);
    if (!c.kept) continue;
    const Point& p = points.front();
    EXPECT_EQ(p.line, 1);
    EXPECT_EQ(p.StartTime, 100);
    EXPECT_EQ(p.itemKey, c.item);
    EXPECT_EQ(p.eventKey, c.event);
    EXPECT_EQ(p.pointType, c.type);
    EXPECT_EQ(p.boomEventKey, "");
  }
}

// StartTime is stricter than the other numbers: text, a fraction, an empty cell or a value too
// large for int loses the whole row instead of reading as 0.
TEST_F(PointChartTest, RowWithoutAnIntegerStartTimeIsLoggedAndLeftOut) {
  for (const char* bad :
       {"1,,abc,0,,,1,", "1,,1.5,0,,,1,", "1,,,0,,,1,", "1,,99999999999,0,,,1,"}) {
    SCOPED_TRACE(bad);
    log->Clear();
    std::vector<Point> points = Read(std::string("h\nh\n2,,50,0,,,1,\n") + bad + "\n3,,60,0,,,1,");
    EXPECT_EQ(Times(points), (std::vector<int>{50, 60}));
    ASSERT_EQ(log->Count(engine::LogType::Error), 1);
    // The logged line number counts from 0 and includes the headers: the headers are 0 and 1, the
    // row at 50 is 2 and the bad row is 3.
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "点文件解析出错!line 3"));
  }
}

// Called directly, ToPoint returns a Point even for a bad start time and too few cells, with
// StartTime at 0 and both problems logged. Leaving such a row out is therefore up to Parsing.
TEST_F(PointChartTest, ToPointOnItsOwn) {
  std::vector<std::string_view> cells{"10", "", "abc"};
  Point p = Point::ToPoint(cells);
  EXPECT_EQ(p.line, 10);
  EXPECT_EQ(p.StartTime, 0);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "StartTime"));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "has 3 cells"));
}

// Writing gives each row one settled form, which need not match its input: a FixedPoint of 1
// becomes an empty cell, "x" becomes -1, a leading minus in the key becomes "!", and the comma
// before a missing boom key is added. Reading that form and writing it again must change nothing.
TEST_F(PointChartTest, WritingBack) {
  struct Case {
    const char* row;
    const char* written;
  };
  const Case cases[] = {
      {"12,,5000,0,,,3,", "12,,5000,0,,,3,"},
      {"0,x,100,900,coin,RCW_1,50,!CallJump_0_3_1", "0,-1,100,900,coin,RCW_1,50,!CallJump_0_3_1"},
      {"5,,100,0,,,0,", "5,,100,0,,,,"},  // type 0 is written empty
      {"5,,100,0,,,1,-CallJump_0_3", "5,,100,0,,,1,!CallJump_0_3"},
      {"5,,100,0,,,1,a-b", "5,,100,0,,,1,a-b"},  // only a leading minus is rewritten
      {"5,,100,0,,,1", "5,,100,0,,,1,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    std::vector<Point> points = Read(std::string("h\nh\n") + c.row);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(Point::PointToString(points[0]), c.written);
    // What was written reads back as the same row.
    std::vector<Point> again = Read(std::string("h\nh\n") + c.written);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(Point::PointToString(again[0]), c.written);
  }
}

// PointToString changes the row it is given as well as the text it returns, so code that writes a
// chart also alters the keys of its rows in memory.
TEST_F(PointChartTest, WritingRewritesTheOlderMarkerInTheRow) {
  Point p;
  p.StartTime = 100;
  p.boomEventKey = "-BossAttack";
  EXPECT_EQ(Point::PointToString(p), "0,,100,0,,,,!BossAttack");
  EXPECT_EQ(p.boomEventKey, "!BossAttack");
  // A fresh row is written as a plain row.
  Point fresh;
  EXPECT_EQ(Point::PointToString(fresh), "0,,0,0,,,,");
}

TEST_F(PointChartTest, DemoChartReadsCleanlyAndWritesBackAsItWasWritten) {
  auto* chart = engine::Resources::Load<engine::TextAsset>("Charts/demo");
  ASSERT_NE(chart, nullptr);
  const int startLine = GameSetting::Instance()->csvStartLine;
  std::vector<Point> points =
      Point::Parsing(chart->text(), startLine, 0, GameSetting::Instance()->preTimeInt);
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
  ASSERT_FALSE(points.empty());
  std::string written;
  for (Point& p : points) written += Point::PointToString(p) + "\n";
  // The data lines of the file, from the start line on.
  std::string_view text = chart->text();
  // Each pass cuts one line together with its newline, leaving the text from the first data row
  // on.
  for (int i = 0; i < startLine; ++i) text.remove_prefix(text.find('\n') + 1);
  // The comparison is exact, so the demo file must already be in the written form: LF line ends, a
  // newline after the last row, no empty lines and no row before time 0.
  EXPECT_EQ(written, text);
  // Parsing keeps the file's order, so this checks that the file itself is sorted by time. Rows
  // sharing a time are allowed.
  for (size_t i = 1; i < points.size(); ++i)
    EXPECT_LE(points[i - 1].StartTime, points[i].StartTime);
}

}  // namespace
}  // namespace run_core_test
