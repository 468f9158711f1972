#pragma once
#include <string_view>
#include <vector>

namespace Corvel::csv {

// Cuts one table line into cells (replacing `cells`; the views point into `line`). At each
// position, in this order: a comma, CR or LF next gives an empty cell; else a cell in double
// quotes (at least one character that is not a quote or is a doubled quote; doubled quotes
// stay doubled); else the longest run without comma, CR or LF. A comma after a cell is
// consumed, so a line ending in a comma has no empty last cell and an empty line no cell.
void EnumerateCsvLine(std::string_view line, std::vector<std::string_view>& cells);

// The same cut through the line's regular expression; kept to check and measure the splitter.
void EnumerateCsvLineRegex(std::string_view line, std::vector<std::string_view>& cells);

}  // namespace Corvel::csv
