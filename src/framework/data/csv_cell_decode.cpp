/*
 * Converts CSV cells into typed members. SetField writes strings and plain integers at once and
 * hands other cells to ParseString, which refuses unsupported kinds, zeroes the member for an
 * empty cell and otherwise calls TryDecodeField. The field's value is a variant, and each visitor
 * picks its code from the alternative's type at compile time. Decoding works on local values and
 * assigns only after success, so ParseString alone decides what a failed cell leaves behind: white
 * for a colour, the zero value for the rest.
 */
#include "framework/data/csv_cell_decode.h"

#include <cstdint>
#include <type_traits>
#include <variant>

#include "engine/core/log.h"
#include "engine/math/animation_curve.h"
#include "engine/math/gradient.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "framework/data/invariant_number.h"

namespace Corvel::csv {
namespace {

// The kinds the reader converts: numbers, strings, bools, 2- to 4-component vectors, colours
// and enumerations.
template <class P>
constexpr bool kSupported =
    std::is_same_v<P, bool*> || std::is_same_v<P, int*> || std::is_same_v<P, int64_t*> ||
    std::is_same_v<P, uint32_t*> || std::is_same_v<P, float*> || std::is_same_v<P, double*> ||
    std::is_same_v<P, std::string*> || std::is_same_v<P, engine::Vector2*> ||
    std::is_same_v<P, engine::Vector3*> || std::is_same_v<P, engine::Vector4*> ||
    std::is_same_v<P, engine::Color*> || std::is_same_v<P, engine::EnumField>;

// Name or number, letter case kept; surrounding white space is allowed.
bool ParseEnum(std::string_view cell, const engine::EnumField& field, int& out,
               std::string& error) {
  std::string_view s = cell;
  // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
  while (!s.empty() && (s.front() == ' ' || (s.front() >= '\t' && s.front() <= '\r')))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || (s.back() >= '\t' && s.back() <= '\r')))
    s.remove_suffix(1);
  // The first character decides between number and name, so "+2" and "-1" are numbers. An empty or
  // blank cell goes on to the name lookup.
  if (!s.empty() &&
      ((s.front() >= '0' && s.front() <= '9') || s.front() == '-' || s.front() == '+')) {
    // The number is not compared with the member list: "7" is accepted even when no member has
    // that value.
    int32_t value = 0;
    if (!ParseInvariant(s, value, error)) return false;
    out = value;
    return true;
  }
  if (auto value = engine::EnumValueOf(field.names, s, false)) {
    out = *value;
    return true;
  }
  error = "the enumeration has no member '" + std::string(cell) + "'";
  return false;
}

void LogConversionError(std::string_view cell, const engine::FieldRef& field,
                        const std::string& error) {
  engine::Log::Error("转换类型失败!在将[Type:string,Value:" + std::string(cell) +
                     "]转换为[Type:" + TypeNameOf(field) + "]的时候出现错误.\n" + error);
}

}  // namespace

bool CanCast(const engine::FieldRef& field) {
  // Only the type of the alternative counts here; the member itself is not read.
  return std::visit([](const auto& p) { return kSupported<std::decay_t<decltype(p)>>; },
                    field.value);
}

std::string TypeNameOf(const engine::FieldRef& field) {
  // Kinds the reader cannot convert have names too, because ParseString prints them when it
  // refuses a field. The assertion depends on P, so it fires only for an alternative without a
  // branch: a kind added to the variant stops the build until it is named here.
  return std::visit(
      [](const auto& p) -> std::string {
        using P = std::decay_t<decltype(p)>;
        if constexpr (std::is_same_v<P, bool*>)
          return "bool";
        else if constexpr (std::is_same_v<P, int*>)
          return "int";
        else if constexpr (std::is_same_v<P, int64_t*>)
          return "long";
        else if constexpr (std::is_same_v<P, uint32_t*>)
          return "uint";
        else if constexpr (std::is_same_v<P, float*>)
          return "float";
        else if constexpr (std::is_same_v<P, double*>)
          return "double";
        else if constexpr (std::is_same_v<P, std::string*>)
          return "string";
        else if constexpr (std::is_same_v<P, engine::Vector2*>)
          return "Vector2";
        else if constexpr (std::is_same_v<P, engine::Vector3*>)
          return "Vector3";
        else if constexpr (std::is_same_v<P, engine::Vector4*>)
          return "Vector4";
        else if constexpr (std::is_same_v<P, engine::Color*>)
          return "Color";
        else if constexpr (std::is_same_v<P, engine::Quaternion*>)
          return "Quaternion";
        else if constexpr (std::is_same_v<P, engine::Rect*>)
          return "Rect";
        else if constexpr (std::is_same_v<P, engine::AnimationCurve*>)
          return "AnimationCurve";
        else if constexpr (std::is_same_v<P, engine::Gradient*>)
          return "Gradient";
        else if constexpr (std::is_same_v<P, engine::EnumField>)
          return "enum";
        else if constexpr (std::is_same_v<P, engine::ListField>)
          return "list";
        else if constexpr (std::is_same_v<P, engine::MapField>)
          return "map";
        else if constexpr (std::is_same_v<P, engine::RecordField>)
          return "record";
        else if constexpr (std::is_same_v<P, engine::ObjectField>)
          return p.type ? std::string(p.type->name) : "object";
        else if constexpr (std::is_same_v<P, engine::EventListBase*>)
          return "event list";
        else
          static_assert(sizeof(P) == 0, "a field kind without a name");
      },
      field.value);
}

void GetDefault(const engine::FieldRef& field) {
  std::visit(
      [](const auto& p) {
        using P = std::decay_t<decltype(p)>;
        // Enumerations, lists, maps, objects and records are cleared through their own accessors;
        // the last branch assigns a value-initialized object through a plain pointer.
        if constexpr (std::is_same_v<P, engine::EnumField>) {
          p.set(0);
        } else if constexpr (std::is_same_v<P, engine::ListField>) {
          p.resize(0);
        } else if constexpr (std::is_same_v<P, engine::MapField>) {
          p.clear();
        } else if constexpr (std::is_same_v<P, engine::ObjectField>) {
          p.set(nullptr);
        } else if constexpr (std::is_same_v<P, engine::RecordField>) {
          // Calls GetDefault for each field the record hands out, so a record inside a record is
          // zeroed as well, and a list inside it is emptied.
          struct Zeroing : engine::FieldVisitor {
            void Visit(std::string_view, engine::FieldRef f) override { GetDefault(f); }
          } zeroing;
          p.fields(zeroing);
        } else if constexpr (std::is_same_v<P, engine::EventListBase*>) {
          // an event list has no value to clear
        } else if constexpr (std::is_same_v<P, engine::Color*>) {
          *p = engine::Color(0, 0, 0, 0);
        } else {
          *p = std::remove_pointer_t<P>{};
        }
      },
      field.value);
}

bool StringToVector(std::string_view text, int components, engine::Vector4& out,
                    std::string& error) {
  // The text without quotes needs storage of its own, since `body` and the parts cut below are
  // views into it. Error messages still quote the original text.
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c != '"') s += c;
  std::string_view body = s;
  // A lone bracket stays: "(1,2" passes "(1" to the number parser as its first part.
  if (body.size() >= 2 && body.front() == '(' && body.back() == ')')
    body = body.substr(1, body.size() - 2);
  float parts[4] = {0, 0, 0, 0};
  int found = 0;
  size_t start = 0;
  // Stops once enough parts are found, so "1,2,x" read with two components gives 1 and 2, and "x"
  // is never parsed.
  while (found < components) {
    // A start beyond the end means the last part is used up. For two components "1" ends with
    // start 2 against size 1 and reports 1 of 2 parts; "1," has start 2 equal to size 2, so an
    // empty second part still goes to the number parser.
    if (start > body.size()) {
      error = "'" + std::string(text) + "' has " + std::to_string(found) + " of " +
              std::to_string(components) + " parts";
      return false;
    }
    size_t comma = body.find(',', start);
    std::string_view part = body.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (!ParseInvariant(part, parts[found], error)) return false;
    ++found;
    // Without a further comma the start moves one past the size, the mark the check at the top of
    // the loop looks for.
    start = comma == std::string_view::npos ? body.size() + 1 : comma + 1;
  }
  // Components that were not asked for keep their initial 0.
  out = engine::Vector4(parts[0], parts[1], parts[2], parts[3]);
  return true;
}

bool StringToColor(std::string_view text, engine::Color& out, std::string& error) {
  engine::Vector4 v;
  // All four parts are required; a cell with three numbers fails and does not touch `out`.
  if (!StringToVector(text, 4, v, error)) return false;
  out = engine::Color(v.x, v.y, v.z, v.w);
  return true;
}

bool TryDecodeField(std::string_view cell, const engine::FieldRef& field, std::string& error) {
  return std::visit(
      [&](const auto& p) -> bool {
        using P = std::decay_t<decltype(p)>;
        if constexpr (std::is_same_v<P, std::string*>) {
          *p = std::string(cell);
          return true;
        } else if constexpr (std::is_same_v<P, bool*> || std::is_same_v<P, int*> ||
                             std::is_same_v<P, int64_t*> || std::is_same_v<P, uint32_t*> ||
                             std::is_same_v<P, float*> || std::is_same_v<P, double*>) {
          using V = std::remove_pointer_t<P>;
          // Parsing into a local keeps the member unchanged when the parser fails, whatever it has
          // written by then.
          V value{};
          if constexpr (std::is_same_v<V, int>) {
            int32_t parsed = 0;
            if (!ParseInvariant(cell, parsed, error)) return false;
            value = parsed;
          } else {
            if (!ParseInvariant(cell, value, error)) return false;
          }
          *p = value;
          return true;
        } else if constexpr (std::is_same_v<P, engine::Vector2*> ||
                             std::is_same_v<P, engine::Vector3*> ||
                             std::is_same_v<P, engine::Vector4*>) {
          // One four-component decoder serves the three vector kinds; n sets how many parts the
          // cell must have and how many are copied.
          constexpr int n = std::is_same_v<P, engine::Vector2*>   ? 2
                            : std::is_same_v<P, engine::Vector3*> ? 3
                                                                  : 4;
          engine::Vector4 v;
          if (!StringToVector(cell, n, v, error)) return false;
          if constexpr (n == 2)
            *p = engine::Vector2(v.x, v.y);
          else if constexpr (n == 3)
            *p = engine::Vector3(v.x, v.y, v.z);
          else
            *p = v;
          return true;
        } else if constexpr (std::is_same_v<P, engine::Color*>) {
          return StringToColor(cell, *p, error);
        } else if constexpr (std::is_same_v<P, engine::EnumField>) {
          int value = 0;
          if (!ParseEnum(cell, p, value, error)) return false;
          // The setter runs only after a successful parse, so a bad name never reaches the member.
          p.set(value);
          return true;
        } else {
          // ParseString does not get here, because CanCast refuses the same kinds first. A kind
          // added to kSupported needs a branch above, or each of its non-empty cells ends in this
          // error.
          error = "the type is not supported";
          return false;
        }
      },
      field.value);
}

void ParseString(std::string_view cell, const engine::FieldRef& field) {
  // Stands before the test for an empty cell, so an unsupported member is reported even when its
  // cell is empty.
  if (!CanCast(field)) {
    engine::Log::Error("转换类型失败!系统仍未支持转换至该类型:" + TypeNameOf(field) + " 值:" +
                       std::string(cell) + ",对象可以通过添加CNodeAttribute使序列化系统支持");
    GetDefault(field);
    return;
  }
  if (cell.empty()) {
    GetDefault(field);
    return;
  }
  std::string error;
  if (TryDecodeField(cell, field, error)) return;
  // A colour leaves before the general error is logged and before GetDefault, which would make it
  // fully transparent black.
  if (auto* color = std::get_if<engine::Color*>(&field.value)) {
    engine::Log::Info("转换成Color出错:" + error);
    **color = engine::Color(1, 1, 1, 1);
    return;
  }
  LogConversionError(cell, field, error);
  GetDefault(field);
}

void SetField(const engine::FieldRef& field, std::string_view cell) {
  // Strings skip ParseString altogether: quotes and white space in the cell are kept.
  if (auto* text = std::get_if<std::string*>(&field.value)) {
    (*text)->assign(cell);
    return;
  }
  if (auto* number = std::get_if<int*>(&field.value)) {
    int32_t value = 0;
    if (ParsePlainInt(cell, value)) {  // the common cell; the rest takes the full path
      **number = value;
      return;
    }
  }
  // An integer cell that the short path refused is parsed again from the start, which brings the
  // error message and the zero value if it fails here too.
  ParseString(cell, field);
}

}  // namespace Corvel::csv
