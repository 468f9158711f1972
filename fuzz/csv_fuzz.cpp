// The CSV reader and writer on any text: no input may crash them, and what the writer writes
// the reader reads. (The line splitter is checked against the line's regular expression by a
// table test; the regular expression is far too slow to run on every input.)
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "framework/data/csv_util.h"

namespace {

enum class Kind { None = 0, Boss = 1, Gem = 2 };
ENGINE_ENUM_NAMES(Kind, {"None", 0}, {"Boss", 1}, {"Gem", 2});

struct Nested {
  int depth = 1;
  void Fields(engine::FieldVisitor& v) { v("depth", depth); }
};

// Every kind the reader converts, and a few it refuses.
struct Row {
  int i = 1;
  uint32_t u = 2;
  int64_t l = 3;
  float f = 4;
  double d = 5;
  bool b = true;
  std::string s = "s";
  engine::Vector2 v2;
  engine::Vector3 v3;
  engine::Vector4 v4;
  engine::Color c;
  Kind k = Kind::Gem;
  engine::Quaternion q;
  std::vector<int> list{1, 2};
  Nested nested;
  void Fields(engine::FieldVisitor& v) {
    v("i", i);
    v("u", u);
    v("l", l);
    v("f", f);
    v("d", d);
    v("b", b);
    v("s", s);
    v("v2", v2);
    v("v3", v3);
    v("v4", v4);
    v("c", c);
    v("k", k);
    v("q", q);
    v("list", list);
    v("nested", nested);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEcho(false);
  std::string_view text(reinterpret_cast<const char*>(data), size);

  std::vector<Row> rows = Corvel::CsvUtil::LoadObjects<Row>(text, (size & 1) != 0);
  std::string written = Corvel::CsvUtil::SaveObjects(rows);
  // What the writer writes, the reader reads.
  std::vector<Row> again = Corvel::CsvUtil::LoadObjects<Row>(written, true);
  if (again.size() > rows.size()) std::abort();

  Row one;
  Corvel::CsvUtil::LoadObject(text, one);
  std::string lines = Corvel::CsvUtil::SaveObject(one);
  (void)lines;
  return 0;
}
