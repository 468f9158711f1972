#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Corvel::csv {

struct CsvColumn {
  std::string name;  // white space removed
  size_t index = 0;  // the cell number in a data line
};

// The read columns of a header line, in the order their names first appear; a name given twice
// keeps the later column's number. A cell that starts with "#" once trimmed is not read (it
// still takes its number).
std::vector<CsvColumn> ParseHeader(std::string_view headerLine);

// White space here is Unicode's (ASCII controls, no-break and ideographic spaces among them),
// in UTF-8 text.
std::string_view TrimWhiteSpace(std::string_view text);
std::string RemoveSpaces(std::string_view text);

}  // namespace Corvel::csv
