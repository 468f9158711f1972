// Cost of cutting table lines into cells: the hand-written splitter against the line's regular
// expression, on the kinds of lines the game's tables hold.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/data/csv_line_split.h"

namespace {

// Map rows, map settings with quoted colours and vectors, a text-heavy row.
std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  for (int i = 0; i < 64; ++i) {
    lines.push_back(std::to_string(i) + "," + std::to_string(i * 125) + "," + std::to_string(i * 125 + 900) + ",0.5");
    lines.push_back(std::to_string(i) + ",Road_" + std::to_string(i) + ",\"(0.25,0.5,1,1)\",True,12.5,2.5,Map/Road_" +
                    std::to_string(i));
    lines.push_back("\"(1.5, 2, -3)\",,\"quoted, with \"\"inner\"\" quotes\",tail");
  }
  return lines;
}

template <void (*Split)(std::string_view, std::vector<std::string_view>&)>
void BM_Split(benchmark::State& state) {
  const std::vector<std::string> lines = Lines();
  std::vector<std::string_view> cells;
  size_t bytes = 0;
  for (const std::string& line : lines) bytes += line.size();
  for (auto _ : state) {
    for (const std::string& line : lines) {
      Split(line, cells);
      benchmark::DoNotOptimize(cells.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
}

BENCHMARK_TEMPLATE(BM_Split, Corvel::csv::EnumerateCsvLine)->Name("CsvSplit/HandWritten");
BENCHMARK_TEMPLATE(BM_Split, Corvel::csv::EnumerateCsvLineRegex)->Name("CsvSplit/Regex");

}  // namespace

BENCHMARK_MAIN();
