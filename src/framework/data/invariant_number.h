#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvel::csv {

// Numbers in the invariant form (a point as decimal separator), whatever the process locale.
// Each parser returns false and says why in `error`, leaving `out` as it was.

// Surrounding white space and a leading sign; digits only.
bool ParseInvariant(std::string_view text, int32_t& out, std::string& error);
// The common form of an integer cell alone, an optional minus and one to nine digits, read at
// once; false for anything else, which ParseInvariant reads (or explains).
bool ParsePlainInt(std::string_view text, int32_t& out);
bool ParseInvariant(std::string_view text, uint32_t& out, std::string& error);
bool ParseInvariant(std::string_view text, int64_t& out, std::string& error);
// Surrounding white space, a leading sign, commas as thousands separators in the integer part,
// a fraction, an exponent, "Infinity" and "NaN" in any letter case.
bool ParseInvariant(std::string_view text, float& out, std::string& error);
bool ParseInvariant(std::string_view text, double& out, std::string& error);
// "True" or "False" in any letter case, with surrounding white space.
bool ParseInvariant(std::string_view text, bool& out, std::string& error);

// The shortest text that reads back as the same value ("0.1", "1e+20", "NaN", "-Infinity").
std::string ShortestText(float value);
std::string ShortestText(double value);
// General format with at most `digits` significant digits ("1.2346e+06", "0.33333").
std::string GeneralText(float value, int digits);

}  // namespace Corvel::csv
