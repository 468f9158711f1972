#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

struct Vector2;
struct Vector3;
struct Vector4;
struct Color;
struct Quaternion;
struct Rect;
class AnimationCurve;
class Gradient;

// JSON forms of the engine's value types in content files. Each reader returns false and says
// why in `error` when the JSON does not fit; the value is then left as it was.
namespace content_values {

// A number, or "inf", "-inf", "nan" (JSON has no literals for them).
bool ReadNumber(const nlohmann::json& j, double& out, std::string& error);
nlohmann::json WriteNumber(double value);

// [x, y] or {"x": .., "y": ..} (keys may be left out); likewise for 3 and 4 components.
bool Read(const nlohmann::json& j, Vector2& out, std::string& error);
bool Read(const nlohmann::json& j, Vector3& out, std::string& error);
bool Read(const nlohmann::json& j, Vector4& out, std::string& error);
// [r, g, b], [r, g, b, a], "#RRGGBB", "#RRGGBBAA" or {"r": .., "g": .., "b": .., "a": ..}.
bool Read(const nlohmann::json& j, Color& out, std::string& error);
// [x, y, z, w], {"x", "y", "z", "w"}, or Euler degrees as [x, y, z] or {"euler": [x, y, z]}.
bool Read(const nlohmann::json& j, Quaternion& out, std::string& error);
// {"x", "y", "width", "height"} or [x, y, width, height].
bool Read(const nlohmann::json& j, Rect& out, std::string& error);
// {"keys": [[time, value, inTangent, outTangent(, inWeight, outWeight)] or {"time", ...}],
//  "preWrapMode": "Loop"|..., "postWrapMode": ...}; a bare list of keys also works.
bool Read(const nlohmann::json& j, AnimationCurve& out, std::string& error);
// {"mode": "Blend"|"Fixed", "colorKeys": [{"color": c, "time": t}] or [[r, g, b, t]],
//  "alphaKeys": [{"alpha": a, "time": t}] or [[a, t]]}.
bool Read(const nlohmann::json& j, Gradient& out, std::string& error);

nlohmann::json Write(const Vector2& v);
nlohmann::json Write(const Vector3& v);
nlohmann::json Write(const Vector4& v);
nlohmann::json Write(const Color& c);
nlohmann::json Write(const Quaternion& q);
nlohmann::json Write(const Rect& r);
nlohmann::json Write(const AnimationCurve& curve);
nlohmann::json Write(const Gradient& gradient);

}  // namespace content_values
}  // namespace engine
