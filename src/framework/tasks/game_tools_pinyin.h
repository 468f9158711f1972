#pragma once
#include <span>
#include <string>

namespace framework {

// First letters of the pinyin readings of Chinese text.
class GameToolsPinyin {
 public:
  static std::span<const char* const> strChinese();
  // Latin letters upper-cased, each character of U+4E00..U+9FA5 replaced by the letter of the
  // first table entry that holds it; everything else dropped. "" stays "".
  static std::string GetChinSpell(const std::string& strText);
  // "*" for an empty text; the upper-cased Latin letter it starts with; else the letter of the
  // first character's GB2312 area code ("*" outside the table); the text itself when the
  // character has no two-byte code.
  static std::string GetFirSpell(const std::string& cnChar);
};

}  // namespace framework
