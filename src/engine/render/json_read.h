#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine::jsonread {

// Tolerant readers for asset files: a missing or mistyped value gives the default, so one bad
// field never loses the whole asset.
float Float(const nlohmann::json& obj, const char* key, float fallback);
int Int(const nlohmann::json& obj, const char* key, int fallback);
bool Bool(const nlohmann::json& obj, const char* key, bool fallback);
std::string String(const nlohmann::json& obj, const char* key, const std::string& fallback = {});

// Vectors and colours as arrays ([x, y, z]) or objects ({"x":..} / {"r":..}).
Vector2 AsVector2(const nlohmann::json& v, Vector2 fallback = {});
Vector3 AsVector3(const nlohmann::json& v, Vector3 fallback = {});
Vector4 AsVector4(const nlohmann::json& v, Vector4 fallback = {});
Color AsColor(const nlohmann::json& v, Color fallback = Color::white());

// Reads and parses a file; logs what went wrong (naming `what`) and gives nothing on failure.
std::optional<nlohmann::json> ParseObjectFile(const std::string& path, const char* what);

// The last component of a resource path: "Fx/Spark" -> "Spark".
std::string LeafName(const std::string& resourcePath);

}  // namespace engine::jsonread
