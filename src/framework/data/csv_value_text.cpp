/*
 * Turns one member into the text of a table cell. GetValueString picks the format from the kind of
 * pointer the field holds, and QuoteCell then wraps the text if it contains a character from the
 * quoting set. Vector and colour texts contain commas, so they depend on that second step to stay
 * one cell.
 */
#include "framework/data/csv_value_text.h"

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "framework/data/invariant_number.h"

namespace Corvel::csv {
namespace {

// The writer's quoting characters, in order.
constexpr std::string_view kQuoteChars = ",;\n";

// The parts 1, 2.5 and 0 give "(1, 2.5, 0)".
std::string VectorText(std::initializer_list<float> parts) {
  std::string out = "(";
  bool first = true;
  for (float part : parts) {
    if (!first) out += ", ";
    out += GeneralText(part, 5);
    first = false;
  }
  return out + ")";
}

}  // namespace

// The field must refer to a live member, since its pointer is read here. The branch is chosen at
// compile time for each kind; a kind without a branch falls to the last one and has no text. The
// lambda's return type is spelled out because the branches return different types.
std::optional<std::string> GetValueString(const engine::FieldRef& field) {
  return std::visit(
      [](const auto& p) -> std::optional<std::string> {
        using P = std::decay_t<decltype(p)>;
        if constexpr (std::is_same_v<P, bool*>) return *p ? "True" : "False";
        else if constexpr (std::is_same_v<P, int*> || std::is_same_v<P, int64_t*> || std::is_same_v<P, uint32_t*>)
          return std::to_string(*p);
        else if constexpr (std::is_same_v<P, float*> || std::is_same_v<P, double*>) return ShortestText(*p);
        else if constexpr (std::is_same_v<P, std::string*>) return *p;
        else if constexpr (std::is_same_v<P, engine::Vector2*>) return VectorText({p->x, p->y});
        else if constexpr (std::is_same_v<P, engine::Vector3*>) return VectorText({p->x, p->y, p->z});
        else if constexpr (std::is_same_v<P, engine::Vector4*>) return VectorText({p->x, p->y, p->z, p->w});
        else if constexpr (std::is_same_v<P, engine::Color*>)
          return "(" + ShortestText(p->r) + "," + ShortestText(p->g) + "," + ShortestText(p->b) + "," +
                 ShortestText(p->a) + ")";
        else if constexpr (std::is_same_v<P, engine::EnumField>) return engine::EnumNameOf(p.names, p.get());
        else return std::nullopt;
      },
      field.value);
}

// The text a,b becomes "a,b" in quotes, which EnumerateCsvLine reads back as one cell. An empty
// text stays unquoted.
std::string QuoteCell(std::string text) {
  if (text.find_first_of(kQuoteChars) == std::string::npos) return text;
  return "\"" + text + "\"";
}

}  // namespace Corvel::csv
