#pragma once
#include <memory>
#include <string>
#include <variant>

#include "engine/math/vector2.h"

namespace engine {

class Object;

// Argument of a call made by method name (messages, invokes, event lists, animation events).
// Object arguments are weak: a destroyed target arrives as null.
struct ObjectArg {
  std::shared_ptr<struct LifeToken> token;
  Object* get() const;
};

using MethodArg = std::variant<std::monostate, int, float, std::string, bool, Vector2, ObjectArg>;

enum class ArgKind { None, Int, Float, String, Bool, Vector2, Object };

ArgKind KindOf(const MethodArg& arg);
const char* ArgKindName(ArgKind kind);

}  // namespace engine
