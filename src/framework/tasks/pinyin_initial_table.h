#pragma once
#include <cstddef>

namespace framework {

// The pinyin initial table: each entry is one capital letter followed by the characters
// (UTF-8) whose pinyin reading begins with it; entries are grouped by letter, A to Z.
// Generated data: tools/gen_pinyin_table.js.
extern const char* const kPinyinInitialTable[];
extern const size_t kPinyinInitialTableSize;

}  // namespace framework
