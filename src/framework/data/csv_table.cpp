/*
 * Converts between table text and the members a record lists through its visitor. For reading, one
 * visit gathers the member names and another the references to them; both lists share positions,
 * so a record must list its members in the same order on each visit. Header columns or name cells
 * are looked up among the names, and the cell's text goes to SetField with the reference at that
 * position. For writing, a visit gathers the names with their value texts, which are joined by
 * commas after QuoteCell has wrapped those that need it.
 */
#include "framework/data/csv_table.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "engine/core/log.h"
#include "framework/data/csv_cell_decode.h"
#include "framework/data/csv_header.h"
#include "framework/data/csv_line_split.h"
#include "framework/data/csv_value_text.h"

namespace Corvel::csv {
namespace {

constexpr const char* kLineBreak = "\n";

// Copies each name, so the list stays usable after the visit.
class NameCollector final : public engine::FieldVisitor {
 public:
  explicit NameCollector(std::vector<std::string>& names) : names_(names) {}
  void Visit(std::string_view name, engine::FieldRef) override { names_.emplace_back(name); }

 private:
  std::vector<std::string>& names_;
};

class RefCollector final : public engine::FieldVisitor {
 public:
  explicit RefCollector(std::vector<engine::FieldRef>& refs) : refs_(refs) {}
  void Visit(std::string_view, engine::FieldRef field) override {
    refs_.push_back(std::move(field));
  }

 private:
  std::vector<engine::FieldRef>& refs_;
};

// A member without a text still gets an entry, so the writers can keep its place.
class TextCollector final : public engine::FieldVisitor {
 public:
  explicit TextCollector(std::vector<std::pair<std::string, std::optional<std::string>>>& out)
      : out_(out) {}
  void Visit(std::string_view name, engine::FieldRef field) override {
    out_.emplace_back(std::string(name), GetValueString(field));
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>>& out_;
};

// Folds only the letters A to Z: "MapID" equals "mapid", while bytes outside ASCII must match
// exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

constexpr size_t kNoMember = static_cast<size_t>(-1);

// The first member named like `column`, letter case aside.
size_t FindMember(const std::vector<std::string>& members, std::string_view column) {
  for (size_t i = 0; i < members.size(); ++i)
    if (EqualsIgnoreCase(members[i], column)) return i;
  return kNoMember;
}

std::vector<std::pair<std::string, std::optional<std::string>>> MemberTexts(
    const RecordFields& fields) {
  std::vector<std::pair<std::string, std::optional<std::string>>> out;
  TextCollector collector(out);
  fields(collector);
  return out;
}

}  // namespace

// The views point into `text`, which must outlive them. "a\r\nb\n" gives "a", "b" and ""; an empty
// text gives one empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

void ReadTable(std::string_view text, bool strict, RecordBuilder& builder) {
  // The lines one at a time, cut as SplitLines cuts them.
  size_t next = text.find('\n');
  // Without a line feed `next` is npos: the whole text is then the header, and the loop below does
  // not run.
  std::string_view header = text.substr(0, next);
  if (!header.empty() && header.back() == '\r') header.remove_suffix(1);
  std::vector<CsvColumn> columns = ParseHeader(header);
  if (columns.empty()) return;  // no line can set a member

  // Column to member and the member references, once per table: the builder resets its one
  // record in place, so the references hold for every line.
  std::vector<size_t> memberOf;
  std::vector<engine::FieldRef> refs;
  std::vector<std::string_view> cells;
  // Each data line follows one line feed, so the count is enough: "h\na\nb" has two line feeds and
  // two data lines.
  builder.Reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')));
  while (next != std::string_view::npos) {
    const size_t start = next + 1;
    next = text.find('\n', start);
    std::string_view line =
        text.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Reset before every line, as the record may have been moved away by Keep or left partly
    // filled without being kept.
    builder.Begin();
    // `columns` is not empty here, so this block fills `memberOf` on the first data line and is
    // passed over afterwards.
    if (memberOf.empty()) {
      std::vector<std::string> names;
      NameCollector collector(names);
      builder.Visit(collector);
      for (const CsvColumn& column : columns) memberOf.push_back(FindMember(names, column.name));
      RefCollector refCollector(refs);
      builder.Visit(refCollector);
    }
    EnumerateCsvLine(line, cells);
    bool matched = false;
    for (size_t c = 0; c < columns.size(); ++c) {
      // `index` counts the cells of the line, unread "#" columns included: the header "a,#b,c"
      // gives the indexes 0 and 2, so the line "1,2" fills a and lacks c.
      if (columns[c].index >= cells.size()) {
        if (strict)
          engine::Log::Warning("CsvUtil: error parsing line '" + std::string(line) +
                               "': not enough fields");
        continue;
      }
      size_t member = memberOf[c];
      // A column that names no member is passed over without a message and does not count towards
      // keeping the record.
      if (member == kNoMember || member >= refs.size()) continue;
      SetField(refs[member], cells[columns[c].index]);
      matched = true;
    }
    // An empty line has no cells, so it leaves `matched` false and gives no record.
    if (matched) builder.Keep();
  }
}

// Members that no line names are not touched, and when a name comes twice the later line is
// applied last.
void ReadNameValueLines(std::string_view text, const RecordFields& fields) {
  std::vector<std::string> names;
  NameCollector nameCollector(names);
  fields(nameCollector);
  std::vector<engine::FieldRef> refs;
  RefCollector refCollector(refs);
  fields(refCollector);

  std::vector<std::string_view> lines = SplitLines(text);
  std::vector<std::string_view> cells;
  for (size_t l = 1; l < lines.size(); ++l) {
    std::string_view line = lines[l];
    if (!line.empty() && line.front() == '#') continue;
    EnumerateCsvLine(line, cells);
    // A comma at the end opens no further cell, so "name," counts as one cell and leaves its
    // member as it was. Cells after the second are ignored.
    if (cells.size() < 2) {
      engine::Log::Warning("CsvUtil: ignoring line '" + std::string(line) + "': not enough fields");
      continue;
    }
    // Spaces inside the name go too, so "Map ID" finds the member MapID. An unknown name is
    // ignored without a message.
    size_t member = FindMember(names, RemoveSpaces(TrimWhiteSpace(cells[0])));
    if (member != kNoMember && member < refs.size()) SetField(refs[member], cells[1]);
  }
}

void WriteHeader(const RecordFields& fields, std::string& out) {
  std::vector<std::string> names;
  NameCollector collector(names);
  fields(collector);
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ',';
    out += names[i];
  }
  out += kLineBreak;
}

void WriteObjectToLine(const RecordFields& fields, std::string& out) {
  bool first = true;
  for (auto& [name, text] : MemberTexts(fields)) {
    // The comma depends on the position and not on the text, so a null value leaves an empty cell
    // and the later cells stay under their headers.
    if (!first) out += ',';
    if (text) out += QuoteCell(std::move(*text));
    first = false;
  }
}

void WriteNameValueLines(const RecordFields& fields, std::string& out) {
  out += "name,value";
  for (auto& [name, text] : MemberTexts(fields)) {
    // The break goes before each pair, so the text ends without one.
    out += kLineBreak;
    out += name;
    out += ',';
    if (text) out += QuoteCell(std::move(*text));
  }
}

}  // namespace Corvel::csv
