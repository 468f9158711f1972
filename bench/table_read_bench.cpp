// Reading a 200,000-row chart: the chart reader and the table reader of the game beside
// fast-cpp-csv-parser (Debian's libfccp-dev, included only here) reading the same columns of the
// same text into rows of the same shape.
#include <benchmark/benchmark.h>
// The anchor's own code trips a string-copy warning of g++, one clang does not know; it is not
// ours to mend.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-truncation"
#endif
#include <libfccp/csv.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "framework/data/csv_util.h"
#include "run/core/point.h"

namespace {

constexpr int kRows = 200000;

// A chart as the tools write it: a header, then eight cells a row with the point type always
// set, a fixed-point cell now and then, and boom keys of the usual forms.
const std::string& ChartText() {
  static const std::string text = [] {
    const char* items[] = {"Coin", "Score", "Damage", "Jump"};
    const char* booms[] = {"", "CallJump_0_2.5", "CS_1.25", "!BossAttack", "LJump_600_3_1"};
    std::string t = "line,FixedPoint,StartTime,EndTime,itemKey,eventKey,pointType,boomEventKey\n";
    for (int i = 0; i < kRows; ++i) {
      t += std::to_string((i * 37) % 513);
      t += ',';
      if (i % 11 == 0) t += 'F';
      t += ',';
      t += std::to_string(5000 + i * 120);
      t += ',';
      t += std::to_string(i % 7 == 0 ? 5000 + i * 120 + 400 : 0);
      t += ',';
      t += items[i % 4];
      t += ',';
      if (i % 13 == 0) t += "Flash";
      t += ',';
      t += std::to_string(1 + i % 9);
      t += ',';
      t += booms[i % 5];
      t += '\n';
    }
    return t;
  }();
  return text;
}

// The same row shape for every reader.
struct ChartRow {
  int line = 0;
  std::string FixedPoint;
  int StartTime = 0;
  int EndTime = 0;
  std::string itemKey;
  std::string eventKey;
  int pointType = 0;
  std::string boomEventKey;
  void Fields(engine::FieldVisitor& v) {
    v("line", line);
    v("FixedPoint", FixedPoint);
    v("StartTime", StartTime);
    v("EndTime", EndTime);
    v("itemKey", itemKey);
    v("eventKey", eventKey);
    v("pointType", pointType);
    v("boomEventKey", boomEventKey);
  }
};

void Report(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ChartText().size()));
}

void BM_PointParsing(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const std::string& text = ChartText();
  for (auto _ : state) {
    std::vector<Point> points = Point::Parsing(text, 1, 0, 0);
    if (points.size() != kRows) state.SkipWithError("rows lost");
    benchmark::DoNotOptimize(points.data());
  }
  Report(state);
}
BENCHMARK(BM_PointParsing)->Unit(benchmark::kMillisecond);

void BM_CsvUtilLoadObjects(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const std::string& text = ChartText();
  for (auto _ : state) {
    std::vector<ChartRow> rows = Corvel::CsvUtil::LoadObjects<ChartRow>(text);
    if (rows.size() != kRows) state.SkipWithError("rows lost");
    benchmark::DoNotOptimize(rows.data());
  }
  Report(state);
}
BENCHMARK(BM_CsvUtilLoadObjects)->Unit(benchmark::kMillisecond);

void BM_FastCppCsvParser(benchmark::State& state) {
  const std::string& text = ChartText();
  for (auto _ : state) {
    io::CSVReader<8, io::trim_chars<>, io::no_quote_escape<','>> in("chart", text.data(),
                                                                    text.data() + text.size());
    in.read_header(io::ignore_no_column, "line", "FixedPoint", "StartTime", "EndTime", "itemKey",
                   "eventKey", "pointType", "boomEventKey");
    std::vector<ChartRow> rows;
    ChartRow r;
    while (in.read_row(r.line, r.FixedPoint, r.StartTime, r.EndTime, r.itemKey, r.eventKey,
                       r.pointType, r.boomEventKey))
      rows.push_back(r);
    if (rows.size() != kRows) state.SkipWithError("rows lost");
    benchmark::DoNotOptimize(rows.data());
  }
  Report(state);
}
BENCHMARK(BM_FastCppCsvParser)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
