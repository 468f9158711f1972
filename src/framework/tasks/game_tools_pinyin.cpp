/*
 * Turns Chinese text into pinyin initials by two separate routes. GetChinSpell decodes UTF-8 and
 * looks each character up in an index built from the pinyin table, while GetFirSpell converts only
 * the first character to code page 936 and finds the range its code falls in. Both share the
 * decoder and take Latin letters directly. Since the routes use different data, a change to the
 * table does not affect GetFirSpell.
 */
#include "framework/tasks/game_tools_pinyin.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "framework/tasks/pinyin_initial_table.h"

namespace framework {
namespace {

constexpr char32_t kFirstHan = 0x4E00, kLastHan = 0x9FA5;

// Decodes one UTF-8 sequence at `i`; malformed bytes read as U+FFFD, one byte each.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  // The leading bits of the first byte give the length, and 0 marks a byte that cannot start a
  // sequence. For E4 B8 80 the length is 3, and the payload grows 0x4, 0x138, 0x4E00.
  int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + static_cast<size_t>(length) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (int k = 1; k < length; ++k) {
    unsigned char b = byte(i + static_cast<size_t>(k));
    if ((b >> 6) != 0x2) {
      // Skipping only the lead byte lets a valid character right after a broken sequence still be
      // decoded.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(length);
  return cp;
}

// Letter of every character of the table, built once from the table (first entry wins).
const std::vector<char>& InitialOfHan() {
  static const std::vector<char> table = [] {
    // One slot per code point, 20902 in all, indexed by cp - kFirstHan; 0 means no letter is
    // known.
    std::vector<char> initial(kLastHan - kFirstHan + 1, 0);
    for (size_t e = 0; e < kPinyinInitialTableSize; ++e) {
      std::string entry = kPinyinInitialTable[e];
      if (entry.empty()) continue;
      // The first byte of an entry is its letter, so decoding of its characters starts at index 1.
      char letter = entry[0];
      size_t i = 1;
      while (i < entry.size()) {
        char32_t cp = NextCodePoint(entry, i);
        if (cp >= kFirstHan && cp <= kLastHan && !initial[cp - kFirstHan]) initial[cp - kFirstHan] = letter;
      }
    }
    return initial;
  }();
  return table;
}

bool IsLatinLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// The narrowing cast keeps the value only for ASCII, so callers check IsLatinLetter first.
char Upper(char32_t c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); }

// The first character of `text` in code page 936; empty when it has no code there.
std::string EncodeFirstCp936(const std::string& text) {
  size_t end = 0;
  NextCodePoint(text, end);
  std::string first = text.substr(0, end);
  iconv_t cd = iconv_open("CP936", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::array<char, 8> out{};
  char* in = first.data();
  size_t inLeft = first.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1)) return {};
  // iconv lowers outLeft by what it wrote, so the difference is the encoded length.
  return std::string(out.data(), out.size() - outLeft);
}

// Lower bounds for A to Z; equal neighbours form an empty range, so I, U and V are never chosen.
constexpr std::array<int, 26> kAreaBounds = {45217, 45253, 45761, 46318, 46826, 47010, 47297,
                                             47614, 48119, 48119, 49062, 49324, 49896, 50371,
                                             50614, 50622, 50906, 51387, 51446, 52218, 52698,
                                             52698, 52698, 52980, 53689, 54481};
constexpr int kAreaEnd = 55290;

}  // namespace

std::span<const char* const> GameToolsPinyin::strChinese() {
  return {kPinyinInitialTable, kPinyinInitialTableSize};
}

std::string GameToolsPinyin::GetChinSpell(const std::string& strText) {
  if (strText.empty()) return strText;
  const auto& initial = InitialOfHan();
  std::string out;
  size_t i = 0;
  while (i < strText.size()) {
    char32_t cp = NextCodePoint(strText, i);
    if (IsLatinLetter(cp)) {
      out += Upper(cp);
    } else if (cp >= kFirstHan && cp <= kLastHan) {
      // A zero slot is skipped, as appending it would put a NUL character into the result.
      if (char letter = initial[cp - kFirstHan]) out += letter;
    }
  }
  return out;
}

std::string GameToolsPinyin::GetFirSpell(const std::string& cnChar) {
  if (cnChar.empty()) return "*";
  size_t i = 0;
  char32_t first = NextCodePoint(cnChar, i);
  if (IsLatinLetter(first)) return std::string(1, Upper(first));
  // An unencodable character becomes one replacement byte in the code page: fewer than two.
  std::string bytes = EncodeFirstCp936(cnChar);
  if (bytes.size() < 2) return cnChar;
  // The unsigned casts stop bytes above 0x7F from sign-extending. 中 is D6 D0, giving 54992, which
  // lies between 54481 and kAreaEnd and so yields Z.
  int code = (static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1]);
  for (size_t k = 0; k < kAreaBounds.size(); ++k) {
    int upper = k + 1 < kAreaBounds.size() ? kAreaBounds[k + 1] : kAreaEnd;
    if (kAreaBounds[k] <= code && code < upper) return std::string(1, static_cast<char>('A' + k));
  }
  return "*";
}

}  // namespace framework
