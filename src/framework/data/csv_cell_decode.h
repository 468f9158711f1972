#pragma once
#include <string>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/math/color.h"
#include "engine/math/vector4.h"

namespace Corvel::csv {

// Whether the reader converts cells to this member's kind.
bool CanCast(const engine::FieldRef& field);
// The kind's name as the conversion messages print it.
std::string TypeNameOf(const engine::FieldRef& field);
// Gives the member its zero value: 0, false, "", the zero vector or colour, the enumeration's
// 0, an empty list or map, no object; nested records member by member.
void GetDefault(const engine::FieldRef& field);

// Sets a member from a cell. A string member gets the cell as cut; an empty cell gives the zero
// value; a kind outside the supported set, or a cell that does not convert, is logged as an
// error and gives the zero value; a colour that does not convert is white, logged as info.
void SetField(const engine::FieldRef& field, std::string_view cell);
void ParseString(std::string_view cell, const engine::FieldRef& field);
// The conversion alone: false with the reason in `error`, the member unchanged.
bool TryDecodeField(std::string_view cell, const engine::FieldRef& field, std::string& error);

// Vector cells: quotes dropped, then "(" and ")" when both are there, then the first
// `components` comma-separated floats.
bool StringToVector(std::string_view text, int components, engine::Vector4& out, std::string& error);
bool StringToColor(std::string_view text, engine::Color& out, std::string& error);

}  // namespace Corvel::csv
