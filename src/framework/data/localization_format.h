#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/ordered_dic.h"

namespace framework::localization {

// Raised by the table reader for a table that cannot be read (the only reader that raises).
class LocalizationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The logical lines of a table text. Physical lines end at CR, LF or CR LF; while a logical line
// holds an odd number of double quotes the next physical line is appended after CR LF. Reading
// stops at the text's end or at the first empty physical line; an unfinished line is dropped.
std::vector<std::string> LoadCSVLine(std::string_view text);

// The unwrapped cells of a text-table line: split at every comma, parts rejoined while a quoted
// cell is open. Raises "本地化表数据格式不正确" when the line ends inside a quoted cell.
std::vector<std::string> ToLine(std::string_view line);

// A cell without its wrapping quotes and with doubled quotes made single. Raises "数据引号无法匹配"
// followed by the cell when it opens with an odd number of quotes that nothing closes.
std::string GetHandleData(std::string_view cell);

// Whether the number of double quotes in the whole text, in its leading run or in its trailing
// run is odd (an empty text gives false).
bool IfOddQuota(std::string_view text);
bool IfOddStartQuota(std::string_view text);
bool IfOddEndQuota(std::string_view text);

// The language list: each line of exactly two comma-separated parts is a code and its display
// name, taken as they stand, in line order. Raises for a code listed twice.
OrderedDic<std::string> ParseLanguageList(std::string_view text);

// Key n to the first cell of line n of a language table. Raises for a line without a key and for
// a key listed twice; keys after the table's last line get no text.
std::map<std::string, std::string> BuildTextTable(const std::vector<std::string>& keys, std::string_view table,
                                                  const std::string& tableName);

}  // namespace framework::localization
