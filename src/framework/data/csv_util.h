#pragma once
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/fields.h"
#include "framework/data/csv_cell_decode.h"
#include "framework/data/csv_header.h"
#include "framework/data/csv_line_split.h"
#include "framework/data/csv_table.h"
#include "framework/data/csv_value_text.h"

namespace Corvel {

// The one reader and writer of the game's comma-separated tables. A record type is a plain
// struct, default-constructible, that lists its members once:
//   void Fields(engine::FieldVisitor& v) { v("MapID", MapID); v("startTime", startTime); }
// The reader matches header names to those members without regard to letter case; the writer
// writes them all, in that order. Messages go to the engine's log.
class CsvUtil {
 public:
  // One record per data line that set at least one member, in line order. In strict mode each
  // missing cell is warned about.
  template <class T>
  static std::vector<T> LoadObjects(std::string_view text, bool strict = true) {
    struct Builder final : csv::RecordBuilder {
      std::vector<T> records;
      T current{};
      void Reserve(size_t lines) override { records.reserve(lines); }
      void Begin() override { current = T{}; }
      void Visit(engine::FieldVisitor& v) override { current.Fields(v); }
      void Keep() override { records.push_back(std::move(current)); }
    } builder;
    csv::ReadTable(text, strict, builder);
    return std::move(builder.records);
  }

  // The table text of the records: a header line, then one line per record.
  template <std::ranges::input_range Range>
  static std::string SaveObjects(const Range& records) {
    std::string text;
    SaveObjects(records, text);
    return text;
  }
  template <std::ranges::input_range Range>
  static void SaveObjects(const Range& records, std::string& builder) {
    using T = std::remove_cvref_t<std::ranges::range_value_t<Range>>;
    T blank{};
    csv::WriteHeader(FieldsOf(blank), builder);
    bool first = true;
    for (const auto& record : records) {
      if (!first) builder += '\n';
      csv::WriteObjectToLine(FieldsOf(record), builder);
      first = false;
    }
  }

  // One record from "name,value" lines under a header line; lines starting with "#" are skipped.
  template <class T>
  static void LoadObject(std::string_view text, T& record) {
    csv::ReadNameValueLines(text, FieldsOf(record));
  }
  template <class T>
  static std::string SaveObject(const T& record) {
    std::string text;
    csv::WriteNameValueLines(FieldsOf(record), text);
    return text;
  }

  static void EnumerateCsvLine(std::string_view line, std::vector<std::string_view>& cells) {
    csv::EnumerateCsvLine(line, cells);
  }
  static std::string RemoveSpaces(std::string_view text) { return csv::RemoveSpaces(text); }

 private:
  // The writer only reads through the visitor, so a const record is visited as it is.
  template <class T>
  static csv::RecordFields FieldsOf(const T& record) {
    T* target = const_cast<T*>(&record);
    return [target](engine::FieldVisitor& v) { target->Fields(v); };
  }
};

}  // namespace Corvel
