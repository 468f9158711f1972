#pragma once
#include <optional>
#include <string>

// Formats a number the way content writes number formats: "F2" (fixed, two decimals),
// "N1" (fixed with thousands separators), "P0" (percent), "G" or "" (shortest exact), or a
// picture such as "0.00", "#,##0.0" or "0%". Midpoints round away from zero. An unknown format
// gives nothing.
std::optional<std::string> FormatNumber(float value, const std::string& format);
