/*
 * Reads call arguments: the object behind a weak handle, the kind of a value and its printable
 * name.
 */
#include "engine/core/method_arg.h"

#include "engine/core/object.h"

namespace engine {

Object* ObjectArg::get() const { return token ? token->object : nullptr; }

// Relies on ArgKind listing its kinds in the order of the MethodArg alternatives: a string has
// index 3 and ArgKind::String is 3.
ArgKind KindOf(const MethodArg& arg) { return static_cast<ArgKind>(arg.index()); }

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
    case ArgKind::Bool: return "bool";
    case ArgKind::Vector2: return "Vector2";
    case ArgKind::Object: return "object";
  }
  return "?";
}

}  // namespace engine
