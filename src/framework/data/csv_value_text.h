#pragma once
#include <optional>
#include <string>

#include "engine/core/fields.h"

namespace Corvel::csv {

// A member's text as the table writer writes it, none for a null value or a kind the reader
// does not take back: numbers in the invariant form the reader reads (floats in their shortest
// exact form), booleans "True"/"False", enumerations by name, vectors "(x, y, z)" with at most
// 5 significant digits, colours "(r,g,b,a)".
std::optional<std::string> GetValueString(const engine::FieldRef& field);

// The text wrapped in double quotes when it holds a comma, a semicolon or a line feed; inner
// quotes are written as they are.
std::string QuoteCell(std::string text);

}  // namespace Corvel::csv
