/*
 * Reads localization tables in a CSV dialect whose quoted cells may hold commas, doubled quotes
 * and line breaks. LoadCSVLine joins physical lines into logical ones by counting quotes, ToLine
 * cuts such a line at commas and rejoins the parts of a quoted cell, and GetHandleData removes the
 * wrapping quotes. BuildTextTable chains them and matches lines to keys by position, whereas
 * ParseLanguageList uses the comma-separated parts without unquoting.
 */
#include "framework/data/localization_format.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace framework::localization {
namespace {

// Physical lines, as a text reader gives them: no line after a final break.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  std::optional<std::string_view> Next() {
    if (pos_ >= text_.size()) return std::nullopt;
    size_t end = text_.find_first_of("\r\n", pos_);
    if (end == std::string_view::npos) {
      std::string_view line = text_.substr(pos_);
      pos_ = text_.size();
      return line;
    }
    std::string_view line = text_.substr(pos_, end - pos_);
    // CR LF is consumed as one break; otherwise an empty line would appear between the two
    // characters, and LoadCSVLine would stop there.
    pos_ = end + (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n' ? 2 : 1);
    return line;
  }

 private:
  // The lines handed out are views into this text, so it must outlive them.
  std::string_view text_;
  size_t pos_ = 0;
};

size_t LeadingQuotes(std::string_view s) {
  size_t n = 0;
  while (n < s.size() && s[n] == '"') ++n;
  return n;
}

size_t TrailingQuotes(std::string_view s) {
  size_t n = 0;
  while (n < s.size() && s[s.size() - 1 - n] == '"') ++n;
  return n;
}

// Gives at least one part, even for an empty line, and "a," gives "a" and an empty part. The parts
// are views into `line`.
std::vector<std::string_view> SplitAtCommas(std::string_view line) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      parts.push_back(line.substr(start));
      return parts;
    }
    parts.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

// Without the first and last character, doubled quotes made single.
std::string Unwrap(std::string_view cell) {
  // The cell must have two characters or more, or the size would wrap below zero; GetHandleData
  // checks this before calling.
  std::string_view inner = cell.substr(1, cell.size() - 2);
  std::string out;
  out.reserve(inner.size());
  for (size_t i = 0; i < inner.size(); ++i) {
    out += inner[i];
    if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
  }
  return out;
}

}  // namespace

bool IfOddQuota(std::string_view text) { return std::count(text.begin(), text.end(), '"') % 2 == 1; }
bool IfOddStartQuota(std::string_view text) { return LeadingQuotes(text) % 2 == 1; }
bool IfOddEndQuota(std::string_view text) { return TrailingQuotes(text) % 2 == 1; }

std::vector<std::string> LoadCSVLine(std::string_view text) {
  std::vector<std::string> lines;
  LineReader reader(text);
  std::string pending;
  bool open = false;
  size_t quotes = 0;
  while (std::optional<std::string_view> line = reader.Next()) {
    // This also applies inside an open quoted cell, whose collected text is then lost.
    if (line->empty()) break;
    if (open) {
      // The break inside a cell becomes CR LF whatever the source used.
      pending += "\r\n";
      pending += *line;
    } else {
      pending.assign(*line);
      quotes = 0;
    }
    // Only parity matters: `a,"b` has one quote and stays open, and a following `c"` brings the
    // count to two and closes the line.
    quotes += static_cast<size_t>(std::count(line->begin(), line->end(), '"'));
    open = quotes % 2 == 1;
    if (!open) lines.push_back(std::move(pending));
  }
  return lines;
}

std::vector<std::string> ToLine(std::string_view line) {
  std::vector<std::string> cells;
  std::string quoted;
  bool inQuoted = false;
  for (std::string_view part : SplitAtCommas(line)) {
    if (inQuoted) {
      quoted += ',';
      quoted += part;
      // An odd trailing run holds a closing quote; an even one, as in `b""`, is doubled quotes
      // within the cell, so the cell goes on.
      if (IfOddEndQuota(part)) {
        cells.push_back(GetHandleData(quoted));
        inQuoted = false;
      }
      continue;
    }
    // Tells a cell quoted within one part from one that a comma has cut. `"a"` is complete, but in
    // `"a,b",c` the part `"a` opens a cell, `b"` closes it, and the cells are `a,b` and `c`. The
    // length test keeps a lone quote from closing itself.
    bool complete = IfOddEndQuota(part) && part.size() >= 3 && !IfOddQuota(part);
    if (IfOddStartQuota(part) && !complete) {
      quoted.assign(part);
      inQuoted = true;
    } else {
      cells.push_back(GetHandleData(part));
    }
  }
  if (inQuoted) throw LocalizationError("本地化表数据格式不正确");
  return cells;
}

std::string GetHandleData(std::string_view cell) {
  if (cell.empty()) return {};
  size_t leading = LeadingQuotes(cell);
  if (leading % 2 == 1) {
    // A lone quote opens and closes nothing.
    if (!IfOddEndQuota(cell) || cell.size() < 2) throw LocalizationError("数据引号无法匹配" + std::string(cell));
    return Unwrap(cell);
  }
  // An even leading run is unwrapped as well: `""a""` becomes `"a"`, while `""` alone comes back
  // unchanged.
  if (leading >= 2 && cell.size() >= 3) return Unwrap(cell);
  return std::string(cell);
}

OrderedDic<std::string> ParseLanguageList(std::string_view text) {
  OrderedDic<std::string> languages;
  for (const std::string& line : LoadCSVLine(text)) {
    std::vector<std::string_view> parts = SplitAtCommas(line);
    // Lines with another number of parts are skipped without an error.
    if (parts.size() != 2) continue;
    std::string code(parts[0]);
    // Checked first because insert_or_assign would silently replace the earlier name.
    if (languages.ContainsKey(code)) throw LocalizationError("language '" + code + "' is listed twice");
    languages.insert_or_assign(std::move(code), std::string(parts[1]));
  }
  return languages;
}

std::map<std::string, std::string> BuildTextTable(const std::vector<std::string>& keys, std::string_view table,
                                                  const std::string& tableName) {
  std::map<std::string, std::string> texts;
  std::vector<std::string> lines = LoadCSVLine(table);
  for (size_t n = 0; n < lines.size(); ++n) {
    // Guards the keys[n] accesses below.
    if (n >= keys.size())
      throw LocalizationError("localization table '" + tableName + "' has more lines than keys (line " +
                              std::to_string(n + 1) + ")");
    std::vector<std::string> cells = ToLine(lines[n]);
    // ToLine returns at least one cell or raises, so front() is valid; further cells are ignored.
    // emplace keeps an existing entry and reports it through `second`.
    if (!texts.emplace(keys[n], cells.front()).second)
      throw LocalizationError("localization key '" + keys[n] + "' is listed twice");
  }
  return texts;
}

}  // namespace framework::localization
