/*
 * Tests reading and writing objects as comma-separated text. Member names come from each type's
 * Fields method: loading matches them to header columns and converts the cells, and saving writes
 * them as the header. Tables of cases cover missing cells, conversion per type and line splitting,
 * with the captured log compared against the messages expected. The last tests send values through
 * the writer and back, once under a locale that uses a decimal comma.
 */
#include "framework/data/csv_util.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <locale>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "support/engine_fixture.h"

namespace csv_test {

enum class Kind { None = 0, Boss = 1, Gem = 2 };
// Gives the converter the spellings it accepts and writes. Matching is case-sensitive, so "Boss"
// is found and "boss" is not.
ENGINE_ENUM_NAMES(Kind, {"None", 0}, {"Boss", 1}, {"Gem", 2});

// Defaults that no cell gives, so that a kept default shows.
struct MapRow {
  int MapID = -1;
  int startTime = 7;
  int endTime = 7;
  float yChange = 9;
  // The order of these calls is the column order in saved text, and each string is the name
  // matched against the header on loading. Renaming or moving an entry changes the format.
  void Fields(engine::FieldVisitor& v) {
    v("MapID", MapID);
    v("startTime", startTime);
    v("endTime", endTime);
    v("yChange", yChange);
  }
};

// Holds a member of each kind that the converter is tried on. Most defaults differ from what a
// failed or empty cell gives, so a member that was never written can be told from one that was set
// to zero.
struct Mixed {
  std::string name = "dflt";
  float f = 9;
  double d = 9;
  int64_t l = 9;
  uint32_t u = 9;
  bool on = true;
  Kind kind = Kind::Gem;
  engine::Vector2 v2{9, 9};
  engine::Vector3 v3{9, 9, 9};
  engine::Color color{9, 9, 9, 9};
  // A type the converter does not support: it is written as an empty cell, and reading it logs an
  // error.
  engine::Quaternion turn{1, 2, 3, 4};
  int tail = 0;
  void Fields(engine::FieldVisitor& v) {
    v("name", name);
    v("f", f);
    v("d", d);
    v("l", l);
    v("u", u);
    v("on", on);
    v("kind", kind);
    v("v2", v2);
    v("v3", v3);
    v("color", color);
    v("turn", turn);
    v("tail", tail);
  }
};

class CsvUtilTest : public testing_support::EngineTest {
 protected:
  std::vector<std::string> Logged(engine::LogType type) const { return log->Messages(type); }
};

// One such message is logged for each member without a cell, not one per line, so a line may
// repeat it.
std::string Missing(const std::string& line) { return "CsvUtil: error parsing line '" + line + "': not enough fields"; }

TEST_F(CsvUtilTest, MapRowsKeepDefaultsOnlyForMissingCells) {
  struct Case {
    const char* name;
    const char* text;
    bool strict;
    // All four members are held as floats to keep the table uniform. The integers used are small
    // enough to be exact.
    std::vector<std::vector<float>> rows;  // MapID, startTime, endTime, yChange per record
    std::vector<std::string> warnings;
  };
  const std::string header = "MapID,startTime,endTime,yChange\n";
  // The line "3" has one cell for four members, so three warnings follow and three defaults stay.
  // "3,4,5," also ends after three cells, because a trailing comma adds none. An empty cell
  // between commas does count and gives zero. The empty line after a final line feed warns for all
  // four members, sets nothing and yields no record, while a final carriage return adds neither a
  // line nor a cell.
  const Case cases[] = {
      {"empty cell gives zero", "3,,2,0.5", true, {{3, 0, 2, 0.5f}}, {}},
      {"missing cells keep defaults", "3", true, {{3, 7, 7, 9}}, {Missing("3"), Missing("3"), Missing("3")}},
      {"not strict: no warnings", "3", false, {{3, 7, 7, 9}}, {}},
      {"trailing comma is no empty cell", "3,4,5,", true, {{3, 4, 5, 9}}, {Missing("3,4,5,")}},
      {"final line feed: the empty line is dropped", "1,2,3,4\n", true, {{1, 2, 3, 4}},
       {Missing(""), Missing(""), Missing(""), Missing("")}},
      {"carriage returns are removed", "1,2,3,4\r\n5,6,7,8\r", true, {{1, 2, 3, 4}, {5, 6, 7, 8}}, {}},
      {"extra cells are ignored", "1,2,3,4,5,6", true, {{1, 2, 3, 4}}, {}},
      {"a leading comma is an empty first cell", ",2,3,4", true, {{0, 2, 3, 4}}, {}},
      {"quoted commas are thousands separators", "1,2,3,\"1,5\"", true, {{1, 2, 3, 15}}, {}},
      {"thousands and fraction", "1,2,3,\"1,234.5\"", true, {{1, 2, 3, 1234.5f}}, {}},
      {"spaces and signs around numbers", " -1 ,+2,3, 4e1 ", true, {{-1, 2, 3, 40}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case compares the complete warning list, so messages from the case before must be gone.
    log->Clear();
    auto rows = Corvel::CsvUtil::LoadObjects<MapRow>(header + c.text, c.strict);
    // Stops here on a wrong count, as the loop below uses the same index for both lists.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].MapID, c.rows[i][0]);
      EXPECT_EQ(rows[i].startTime, c.rows[i][1]);
      EXPECT_EQ(rows[i].endTime, c.rows[i][2]);
      EXPECT_FLOAT_EQ(rows[i].yChange, c.rows[i][3]);
    }
    EXPECT_EQ(Logged(engine::LogType::Warning), c.warnings);
    EXPECT_EQ(log->Count(engine::LogType::Error), 0);
  }
}

TEST_F(CsvUtilTest, HeaderNamesAreTrimmedSpacelessAndCaseBlind) {
  // The first column begins with "#" once trimmed and is skipped. "Map ID" loses its space and
  // matches MapID, and both spellings of endTime match whatever their case. The first data line
  // thus gives MapID 3 and endTime 4, then 5.
  auto rows = Corvel::CsvUtil::LoadObjects<MapRow>(" # note ,Map ID, ENDTIME ,endtime\nx,3,4,5\n#1,2,3,4");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].MapID, 3);
  EXPECT_EQ(rows[0].endTime, 5);  // both columns match; the later one is set last
  EXPECT_EQ(rows[0].startTime, 7);
  EXPECT_EQ(rows[1].MapID, 2);  // a data line starting with "#" is data
  // A line whose cells all fall in unnamed or unread columns sets nothing and is dropped.
  EXPECT_TRUE(Corvel::CsvUtil::LoadObjects<MapRow>("#a,b\n1,2", false).empty());
  // A name given twice keeps the later column.
  auto twice = Corvel::CsvUtil::LoadObjects<MapRow>("MapID,x,MapID\n1,2,3");
  ASSERT_EQ(twice.size(), 1u);
  // Column 1 holds 1 and column 3 holds 3 under the same name, and the later one wins.
  EXPECT_EQ(twice[0].MapID, 3);
}

TEST_F(CsvUtilTest, CellsConvertByMemberKind) {
  using Check = std::function<void(const Mixed&)>;
  struct Case {
    const char* column;
    const char* cell;
    Check check;
    // Errors and infos are kept apart because a bad colour is reported as Info while the other
    // failed conversions here are reported as errors.
    std::vector<std::string> errors;
    std::vector<std::string> infos;
  };
  // Text keeps its spaces and doubled quotes, losing only a surrounding pair, and a cell of just
  // two quotes stays as it is. Numbers drop grouping commas, so "1,5" is 15 as a float but "1,5"
  // as text. A failed conversion still writes the member: zero for numbers, enums and vectors, but
  // white for a colour, whereas an empty colour cell gives all zeros. Extra vector parts are
  // ignored and missing ones are an error.
  const Case cases[] = {
      {"name", "\"1,5\"", [](const Mixed& m) { EXPECT_EQ(m.name, "1,5"); }, {}, {}},
      {"name", " a\"\"b ", [](const Mixed& m) { EXPECT_EQ(m.name, " a\"\"b "); }, {}, {}},
      {"name", "\"a\"\"b\"", [](const Mixed& m) { EXPECT_EQ(m.name, "a\"\"b"); }, {}, {}},
      {"name", "\"\"", [](const Mixed& m) { EXPECT_EQ(m.name, "\"\""); }, {}, {}},
      {"f", "\"1,5\"", [](const Mixed& m) { EXPECT_FLOAT_EQ(m.f, 15); }, {}, {}},
      {"d", "-2.5E-3", [](const Mixed& m) { EXPECT_DOUBLE_EQ(m.d, -0.0025); }, {}, {}},
      {"l", "-9000000000", [](const Mixed& m) { EXPECT_EQ(m.l, -9000000000LL); }, {}, {}},
      {"u", "4294967295", [](const Mixed& m) { EXPECT_EQ(m.u, 4294967295u); }, {}, {}},
      {"u", "-1", [](const Mixed& m) { EXPECT_EQ(m.u, 0u); },
       {"转换类型失败!在将[Type:string,Value:-1]转换为[Type:uint]的时候出现错误.\n'-1' is out of range"}, {}},
      {"f", "abc", [](const Mixed& m) { EXPECT_EQ(m.f, 0); },
       {"转换类型失败!在将[Type:string,Value:abc]转换为[Type:float]的时候出现错误.\n'abc' is not a number"}, {}},
      {"on", " fALSE ", [](const Mixed& m) { EXPECT_FALSE(m.on); }, {}, {}},
      {"on", "", [](const Mixed& m) { EXPECT_FALSE(m.on); }, {}, {}},
      {"kind", "Boss", [](const Mixed& m) { EXPECT_EQ(m.kind, Kind::Boss); }, {}, {}},
      {"kind", "1", [](const Mixed& m) { EXPECT_EQ(m.kind, Kind::Boss); }, {}, {}},
      {"kind", "boss", [](const Mixed& m) { EXPECT_EQ(m.kind, Kind::None); },
       {"转换类型失败!在将[Type:string,Value:boss]转换为[Type:enum]的时候出现错误.\n"
        "the enumeration has no member 'boss'"},
       {}},
      {"v2", "\"(1.5, -2)\"", [](const Mixed& m) { EXPECT_EQ(m.v2, engine::Vector2(1.5f, -2)); }, {}, {}},
      {"v3", "\"1,2,3,4\"", [](const Mixed& m) { EXPECT_EQ(m.v3, engine::Vector3(1, 2, 3)); }, {}, {}},
      {"v3", "\"1,2\"", [](const Mixed& m) { EXPECT_EQ(m.v3, engine::Vector3(0, 0, 0)); },
       {"转换类型失败!在将[Type:string,Value:1,2]转换为[Type:Vector3]的时候出现错误.\n'1,2' has 2 of 3 parts"}, {}},
      {"color", "\"(1,0.5,0,1)\"", [](const Mixed& m) { EXPECT_EQ(m.color, engine::Color(1, 0.5f, 0, 1)); }, {}, {}},
      {"color", "\"1,0.5,0,0.25\"", [](const Mixed& m) { EXPECT_EQ(m.color, engine::Color(1, 0.5f, 0, 0.25f)); }, {},
       {}},
      {"color", "\"1,0.5,0\"", [](const Mixed& m) { EXPECT_EQ(m.color, engine::Color(1, 1, 1, 1)); }, {},
       {"转换成Color出错:'1,0.5,0' has 3 of 4 parts"}},
      {"color", "", [](const Mixed& m) { EXPECT_EQ(m.color, engine::Color(0, 0, 0, 0)); }, {}, {}},
      {"turn", "\"1,2,3,4\"", [](const Mixed& m) { EXPECT_EQ(m.turn, engine::Quaternion()); },
       {"转换类型失败!系统仍未支持转换至该类型:Quaternion 值:1,2,3,4,对象可以通过添加CNodeAttribute使序列化系统支持"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " <- " + c.cell);
    log->Clear();
    // A second column keeps an empty cell from being an empty line.
    auto rows = Corvel::CsvUtil::LoadObjects<Mixed>(std::string(c.column) + ",tail\n" + c.cell + ",1");
    ASSERT_EQ(rows.size(), 1u);
    // tail comes after the cell under test, so the value 1 shows that a failed conversion does not
    // stop the rest of the line.
    EXPECT_EQ(rows[0].tail, 1);
    c.check(rows[0]);
    EXPECT_EQ(Logged(engine::LogType::Error), c.errors);
    EXPECT_EQ(Logged(engine::LogType::Info), c.infos);
  }
}

TEST_F(CsvUtilTest, RegexAndSplitterGiveTheSameCells) {
  struct Case {
    std::string line;
    std::vector<std::string> cells;
  };
  // An empty line has no cells and a trailing comma adds none, so ",," gives two and not three. A
  // closing quote ends its cell even without a comma, which splits "ab"cd into ab and cd. A quote
  // that is never closed counts as ordinary text, so the next comma separates again. Each carriage
  // return ends a cell and puts an empty one after it.
  const std::vector<Case> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a,b", {"a", "b"}},
      {"a,", {"a"}},
      {",a", {"", "a"}},
      {"a,,b", {"a", "", "b"}},
      {",,", {"", ""}},
      {" a , b ", {" a ", " b "}},
      {"\"a,b\",c", {"a,b", "c"}},
      {"\"a\"\"b\"", {"a\"\"b"}},
      {"\"\"", {"\"\""}},
      {"\"\",x", {"\"\"", "x"}},
      {"\"ab\"cd,e", {"ab", "cd", "e"}},
      {"\"a\"\",b", {"a", "\"", "b"}},
      {"\"a\"\"", {"a", "\""}},
      {"\"\"\"x\"", {"\"\"x"}},
      {"\"\"\"abc", {"\"\"\"abc"}},
      {"\"unclosed,x", {"\"unclosed", "x"}},
      {"a\rb", {"a", "", "b"}},
      {"a\r\rb,\r", {"a", "", "", "b", ""}},
      {"x\"y,z", {"x\"y", "z"}},
      {"\"(1, 2, 3)\",Boss,\"\"\"q\"\"\"", {"(1, 2, 3)", "Boss", "\"\"q\"\""}},
      {"中文,\"引号,逗号\"", {"中文", "引号,逗号"}},
  };
  // Both vectors are reused for all the cases, so each function has to replace the old contents
  // and not append to them.
  std::vector<std::string_view> fast, regex;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Corvel::csv::EnumerateCsvLine(c.line, fast);
    Corvel::csv::EnumerateCsvLineRegex(c.line, regex);
    // Both splitters are compared with the same expected cells, so a change to one that the other
    // does not share fails here.
    EXPECT_EQ(std::vector<std::string>(fast.begin(), fast.end()), c.cells);
    EXPECT_EQ(std::vector<std::string>(regex.begin(), regex.end()), c.cells);
  }
}

TEST_F(CsvUtilTest, WriterOutputReadsBack) {
  Mixed a;
  a.name = "plain";
  a.f = 0.1f;
  a.d = 1e20;
  a.l = -3;
  a.u = 7;
  a.on = false;
  a.kind = Kind::Boss;
  // Vector parts are written with five significant digits: a third becomes 0.33333 and 1234567
  // becomes 1.2346e+06. Values that need more digits do not survive a round trip.
  a.v2 = {1.5f, 1.0f / 3};
  a.v3 = {1234567, 0, -2};
  a.color = {1, 0.5f, 0, 1};
  Mixed b;
  b.name = "a,b \"q\"";
  const std::vector<Mixed> rows{a, b};
  const std::string text = Corvel::CsvUtil::SaveObjects(rows);
  // Only cells that contain commas are quoted here. Vectors have a space after each comma and
  // colours have none. The Quaternion column is left empty, and the text ends without a line feed,
  // so loading it meets no empty last line.
  EXPECT_EQ(text,
            "name,f,d,l,u,on,kind,v2,v3,color,turn,tail\n"
            "plain,0.1,1e+20,-3,7,False,Boss,\"(1.5, 0.33333)\",\"(1.2346e+06, 0, -2)\",\"(1,0.5,0,1)\",,0\n"
            "\"a,b \"q\"\",9,9,9,9,True,Gem,\"(9, 9)\",\"(9, 9, 9)\",\"(9,9,9,9)\",,0");

  std::string appended = "# ";
  // This overload appends to the string it is given, so the "# " already there stays. With no
  // rows, just the header and its line feed are written.
  Corvel::CsvUtil::SaveObjects(std::vector<MapRow>{}, appended);
  EXPECT_EQ(appended, "# MapID,startTime,endTime,yChange\n");

  auto back = Corvel::CsvUtil::LoadObjects<Mixed>(text);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].f, 0.1f);
  EXPECT_EQ(back[0].kind, Kind::Boss);
  EXPECT_EQ(back[0].color, a.color);
  // Compared with the rounded text value and not with 1.0f / 3, because the digits were cut when
  // saving.
  EXPECT_FLOAT_EQ(back[0].v2.y, 0.33333f);
  EXPECT_FALSE(back[0].on);

  // The name and value form reads back what it wrote.
  log->Clear();
  // Clearing the log above lets the last check see only the messages of the name and value form.
  MapRow one{4, 5, 6, 0.25f};
  const std::string lines = Corvel::CsvUtil::SaveObject(one);
  EXPECT_EQ(lines, "name,value\nMapID,4\nstartTime,5\nendTime,6\nyChange,0.25");
  MapRow filled;
  // The line starting with "#" is skipped, so endTime stays 6 and does not become 1. A name
  // without a value is ignored with a warning. This differs from the table form, where a data line
  // that begins with "#" is still data.
  Corvel::CsvUtil::LoadObject(lines + "\n#endTime,1\nstartTime", filled);
  EXPECT_EQ(filled.MapID, 4);
  EXPECT_EQ(filled.endTime, 6);
  EXPECT_FLOAT_EQ(filled.yChange, 0.25f);
  EXPECT_EQ(Logged(engine::LogType::Warning),
            std::vector<std::string>{"CsvUtil: ignoring line 'startTime': not enough fields"});
}

TEST_F(CsvUtilTest, NumbersStayInvariantUnderACommaLocale) {
  std::locale comma;
  try {
    // Throws when the system does not have this locale installed, and the test is then skipped,
    // not failed.
    comma = std::locale("de_DE.UTF-8");
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "no de_DE.UTF-8 locale here";
  }
  std::locale previous = std::locale::global(comma);
  // Sets the C locale as well, so that functions such as strtod and snprintf would see the decimal
  // comma just as streams do.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  MapRow row{1, 2, 3, 0.5f};
  std::string text = Corvel::CsvUtil::SaveObjects(std::vector<MapRow>{row});
  auto back = Corvel::CsvUtil::LoadObjects<MapRow>(text);
  // Both locales are put back before anything is checked, since a failing ASSERT returns at once
  // and would leave the comma locale active for later tests.
  std::locale::global(previous);
  std::setlocale(LC_ALL, "C");
  // With a decimal comma the last value would be written as 0,5, and its comma would be taken for
  // a cell separator or a thousands mark on reading.
  EXPECT_EQ(text, "MapID,startTime,endTime,yChange\n1,2,3,0.5");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].yChange, 0.5f);
}

}  // namespace csv_test
