/*
 * Decides whether one dotted version is newer than another by comparing major, minor and patch as
 * integers. CheckIsNewVersion splits both texts, parses the leading three parts of each and lets
 * the first difference decide; a parse failure arrives as an exception and ends as false.
 */
#include "framework/core/build_utils.h"

#include <cctype>
#include <climits>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"

namespace ZelkGameLibs {
namespace {

std::vector<std::string> SplitDots(const std::string& text) {
  // Starts with one empty part, so empty text yields one part and "1..2" yields "1", "" and "2";
  // ParseInt32 then rejects the empty one.
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '.') parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

// Whole 32-bit integers with optional surrounding blanks and sign, as version numbers are read.
int ParseInt32(const std::string& text) {
  size_t i = 0, n = text.size();
  while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  while (n > i && std::isspace(static_cast<unsigned char>(text[n - 1]))) --n;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == n) throw std::invalid_argument("Input string was not in a correct format.");
  long long value = 0;
  for (; i < n; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i])))
      throw std::invalid_argument("Input string was not in a correct format.");
    value = value * 10 + (text[i] - '0');
    // Tested after each digit, so long input cannot overflow the long long. The extra 1 lets
    // 2147483648 through for the negative case; the check after the sign rejects it when positive.
    if (value > static_cast<long long>(INT_MAX) + 1)
      throw std::out_of_range("Value was either too large or too small for an Int32.");
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN)
    throw std::out_of_range("Value was either too large or too small for an Int32.");
  return static_cast<int>(value);
}

}  // namespace

bool BuildUtils::CheckIsNewVersion(const std::string& sourceVersion, const std::string& targetVersion) {
  auto source = SplitDots(sourceVersion);
  auto target = SplitDots(targetVersion);
  if (source.size() < 3 || target.size() < 3) return false;
  try {
    // All six numbers are parsed before any comparison, so a bad patch gives false even when the
    // majors differ. A fourth part is ignored.
    int sMajor = ParseInt32(source[0]), sMinor = ParseInt32(source[1]), sPatch = ParseInt32(source[2]);
    int tMajor = ParseInt32(target[0]), tMinor = ParseInt32(target[1]), tPatch = ParseInt32(target[2]);
    // From 1.2.9 to 1.3.0 the majors tie and 3 > 2 gives true; the patches are not compared.
    if (tMajor != sMajor) return tMajor > sMajor;
    if (tMinor != sMinor) return tMinor > sMinor;
    return tPatch > sPatch;
  } catch (const std::exception& e) {
    // No stack trace exists in this build; the line keeps its place empty.
    engine::Log::Error("parse version error. clientversion: " + sourceVersion +
                       " serverversion: " + targetVersion + "\n " + e.what() + "\n");
    return false;
  }
}

}  // namespace ZelkGameLibs
