/*
 * Converts engine math values, curves and gradients to and from JSON. The Read overloads report a
 * misfit through `error` and a false result, without logging, and change `out` only when the whole
 * value was read. Most of them come down to ReadFloats, which takes a list or an object with named
 * keys, and from there to ReadNumber, which also knows infinities and NaN as strings. The Write
 * functions produce forms that the matching Read accepts, so a change to one side has to be made
 * on the other too.
 */
#include "engine/assets/content_values.h"

#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/color_utility.h"
#include "engine/math/gradient.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine::content_values {
namespace {

using json = nlohmann::json;

// "Once" and "Clamp" share the value 1, so either name reads as the same mode.
constexpr EnumEntry kWrapModes[] = {{"Default", 0}, {"Once", 1}, {"Loop", 2},
                                    {"PingPong", 4}, {"ClampForever", 8}, {"Clamp", 1}};
constexpr EnumEntry kWeightedModes[] = {{"None", 0}, {"In", 1}, {"Out", 2}, {"Both", 3}};

bool ReadFloat(const json& j, float& out, std::string& error) {
  double d = 0;
  if (!ReadNumber(j, d, error)) return false;
  out = static_cast<float>(d);
  return true;
}

// Reads n floats from an array of exactly n numbers or from an object with the given keys.
bool ReadFloats(const json& j, std::span<float* const> out, std::span<const char* const> keys,
                std::string& error, const char* what) {
  if (j.is_array()) {
    // The length must match exactly; a Vector3 given two numbers is an error, not a partial value.
    if (j.size() != out.size()) {
      error = std::string("a ") + what + " needs " + std::to_string(out.size()) + " numbers, got " +
              std::to_string(j.size());
      return false;
    }
    // Collected aside first, so that a bad third number does not leave the first two already
    // written.
    std::vector<float> tmp(out.size());
    for (size_t i = 0; i < out.size(); ++i)
      if (!ReadFloat(j[i], tmp[i], error)) return false;
    for (size_t i = 0; i < out.size(); ++i) *out[i] = tmp[i];
    return true;
  }
  if (j.is_object()) {
    // Starts from the current values, so keys that are absent keep theirs: {"y": 5} read into (1,
    // 2) gives (1, 5).
    std::vector<float> tmp(out.size());
    for (size_t i = 0; i < out.size(); ++i) tmp[i] = *out[i];
    for (auto it = j.begin(); it != j.end(); ++it) {
      // keys[k] and out[k] belong together, so the callers must list names and pointers in the
      // same order.
      size_t k = 0;
      while (k < keys.size() && it.key() != keys[k]) ++k;
      if (k == keys.size()) {
        error = "unknown key '" + it.key() + "' in a " + what;
        return false;
      }
      if (!ReadFloat(it.value(), tmp[k], error)) return false;
    }
    for (size_t i = 0; i < out.size(); ++i) *out[i] = tmp[i];
    return true;
  }
  error = std::string("expected a ") + what + " as [..] or {..}, got " + j.type_name();
  return false;
}

// A number is cast as it stands, without a check against the table; a string must be one of the
// names.
bool ReadWrapMode(const json& j, WrapMode& out, std::string& error) {
  if (j.is_number_integer()) {
    out = static_cast<WrapMode>(j.get<int>());
    return true;
  }
  if (j.is_string()) {
    if (auto v = EnumValueOf(kWrapModes, j.get<std::string>(), true)) {
      out = static_cast<WrapMode>(*v);
      return true;
    }
  }
  error = "unknown wrap mode " + j.dump() + " (Once, Loop, PingPong, ClampForever)";
  return false;
}

// Reads a key from a list of 2, 4 or 6 numbers or from an object with named parts. The object form
// writes straight into `k`, so after a failure `k` may be half filled; the curve reader passes a
// fresh key and drops it in that case.
bool ReadKey(const json& j, Keyframe& k, std::string& error) {
  if (j.is_array()) {
    if (j.size() != 2 && j.size() != 4 && j.size() != 6) {
      error = "a curve key is [time, value], [time, value, in, out] or with weights [.., inWeight, outWeight]";
      return false;
    }
    // Tangents that are not given are 0: [1, 5] becomes time 1, value 5 and two flat tangents.
    // Weights reach the key only from a list of six, through the longer constructor.
    float v[6] = {0, 0, 0, 0, Keyframe::kDefaultWeight, Keyframe::kDefaultWeight};
    for (size_t i = 0; i < j.size(); ++i)
      if (!ReadFloat(j[i], v[i], error)) return false;
    k = j.size() == 6 ? Keyframe(v[0], v[1], v[2], v[3], v[4], v[5]) : Keyframe(v[0], v[1], v[2], v[3]);
    return true;
  }
  if (!j.is_object()) {
    error = "a curve key must be a list or an object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    float* target = key == "time"         ? &k.time
                    : key == "value"      ? &k.value
                    : key == "inTangent"  ? &k.inTangent
                    : key == "outTangent" ? &k.outTangent
                    : key == "inWeight"   ? &k.inWeight
                    : key == "outWeight"  ? &k.outWeight
                                          : nullptr;
    if (target) {
      if (!ReadFloat(it.value(), *target, error)) return false;
    } else if (key == "weightedMode") {
      // Stays empty for an unknown name or a value that is neither string nor whole number, which
      // is then reported as an error.
      std::optional<int> m;
      if (it->is_number_integer()) m = it->get<int>();
      else if (it->is_string()) m = EnumValueOf(kWeightedModes, it->get<std::string>(), true);
      if (!m) {
        error = "unknown weightedMode " + it->dump();
        return false;
      }
      k.weightedMode = static_cast<WeightedMode>(*m);
    } else {
      error = "unknown key '" + key + "' in a curve key";
      return false;
    }
  }
  return true;
}

// An absent "time" is no error and leaves `out` as it was.
bool ReadTime(const json& obj, float& out, std::string& error) {
  auto t = obj.find("time");
  if (t == obj.end()) return true;
  return ReadFloat(*t, out, error);
}

// Goes through WriteNumber so that infinite values, which curve tangents can have, survive in the
// file.
json Floats(std::initializer_list<float> values) {
  json a = json::array();
  for (float v : values) a.push_back(WriteNumber(v));
  return a;
}

}  // namespace

// Besides JSON numbers, only the listed spellings of infinity and NaN are accepted; a string such
// as "1.5" is refused. `out` is untouched on failure.
bool ReadNumber(const json& j, double& out, std::string& error) {
  if (j.is_number()) {
    out = j.get<double>();
    return true;
  }
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "inf" || s == "Infinity" || s == "+inf") {
      out = std::numeric_limits<double>::infinity();
      return true;
    }
    if (s == "-inf" || s == "-Infinity") {
      out = -std::numeric_limits<double>::infinity();
      return true;
    }
    if (s == "nan" || s == "NaN") {
      out = std::numeric_limits<double>::quiet_NaN();
      return true;
    }
  }
  error = std::string("expected a number, got ") + j.type_name() + " " + j.dump();
  return false;
}

// JSON has no literal for infinity or NaN, and the library would print them as null, so they
// become the strings that ReadNumber understands.
json WriteNumber(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return value;
}

bool Read(const json& j, Vector2& out, std::string& error) {
  float* p[] = {&out.x, &out.y};
  const char* k[] = {"x", "y"};
  return ReadFloats(j, p, k, error, "Vector2");
}

bool Read(const json& j, Vector3& out, std::string& error) {
  float* p[] = {&out.x, &out.y, &out.z};
  const char* k[] = {"x", "y", "z"};
  return ReadFloats(j, p, k, error, "Vector3");
}

bool Read(const json& j, Vector4& out, std::string& error) {
  float* p[] = {&out.x, &out.y, &out.z, &out.w};
  const char* k[] = {"x", "y", "z", "w"};
  return ReadFloats(j, p, k, error, "Vector4");
}

// Takes a colour string, three or four numbers, or an object with any of r, g, b and a.
bool Read(const json& j, Color& out, std::string& error) {
  if (j.is_string()) {
    // The parser gets a copy, so whatever it does on failure does not reach `out`.
    Color c = out;
    if (ColorUtility::TryParseHtmlString(j.get<std::string>(), c)) {
      out = c;
      return true;
    }
    error = "cannot read colour " + j.dump() + " (use \"#RRGGBB\" or \"#RRGGBBAA\")";
    return false;
  }
  // Three numbers make an opaque colour: [1, 0, 0] sets alpha to 1 whatever it was before. In the
  // object form, {"r": 1} keeps the old alpha.
  if (j.is_array() && j.size() == 3) {
    Color c = out;
    float* p[] = {&c.r, &c.g, &c.b};
    const char* k[] = {"r", "g", "b"};
    if (!ReadFloats(j, p, k, error, "colour")) return false;
    c.a = 1.0f;
    out = c;
    return true;
  }
  float* p[] = {&out.r, &out.g, &out.b, &out.a};
  const char* k[] = {"r", "g", "b", "a"};
  return ReadFloats(j, p, k, error, "colour");
}

// The length of a list decides its meaning: three numbers are Euler angles, four are the raw
// components x, y, z, w. An object holds either "euler" alone or component names. The raw
// components are stored as given, without being normalised here.
bool Read(const json& j, Quaternion& out, std::string& error) {
  if (j.is_object() && j.contains("euler")) {
    // Mixing "euler" with components would leave two answers for one rotation, so it is refused.
    if (j.size() != 1) {
      error = "a rotation given by \"euler\" has no other keys";
      return false;
    }
    Vector3 e;
    // Read as a Vector3, so the angles may be a list or an object with x, y and z.
    if (!Read(j["euler"], e, error)) return false;
    out = Quaternion::Euler(e);
    return true;
  }
  if (j.is_array() && j.size() == 3) {
    Vector3 e;
    if (!Read(j, e, error)) return false;
    out = Quaternion::Euler(e);
    return true;
  }
  float* p[] = {&out.x, &out.y, &out.z, &out.w};
  const char* k[] = {"x", "y", "z", "w"};
  return ReadFloats(j, p, k, error, "Quaternion");
}

bool Read(const json& j, Rect& out, std::string& error) {
  float* p[] = {&out.x, &out.y, &out.width, &out.height};
  const char* k[] = {"x", "y", "width", "height"};
  return ReadFloats(j, p, k, error, "Rect");
}

// A bare list is taken as the keys, and an object can add the wrap modes. Wrap modes that are not
// given keep their value, but the keys are always replaced: an object without "keys" leaves the
// curve with none.
bool Read(const json& j, AnimationCurve& out, std::string& error) {
  const json* keys = nullptr;
  WrapMode pre = out.preWrapMode, post = out.postWrapMode;
  if (j.is_array()) {
    keys = &j;
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "keys") keys = &it.value();
      else if (it.key() == "preWrapMode") {
        if (!ReadWrapMode(it.value(), pre, error)) return false;
      } else if (it.key() == "postWrapMode") {
        if (!ReadWrapMode(it.value(), post, error)) return false;
      } else {
        error = "unknown key '" + it.key() + "' in a curve";
        return false;
      }
    }
  } else {
    error = std::string("expected a curve {\"keys\": [...]}, got ") + j.type_name();
    return false;
  }
  std::vector<Keyframe> list;
  if (keys) {
    if (!keys->is_array()) {
      error = "a curve's \"keys\" must be a list";
      return false;
    }
    for (const json& k : *keys) {
      Keyframe key;
      if (!ReadKey(k, key, error)) return false;
      list.push_back(key);
    }
  }
  // The curve is first touched here, after every key and mode has been read.
  out.SetKeys(std::move(list));
  out.preWrapMode = pre;
  out.postWrapMode = post;
  return true;
}

// Works on copies of the current keys and mode, which are stored at the end. A part that is absent
// stays as it was: {"mode": "Fixed"} changes only the mode.
bool Read(const json& j, Gradient& out, std::string& error) {
  if (!j.is_object()) {
    error = std::string("expected a gradient {\"colorKeys\": [...], \"alphaKeys\": [...]}, got ") +
            j.type_name();
    return false;
  }
  std::vector<GradientColorKey> colors = out.colorKeys();
  std::vector<GradientAlphaKey> alphas = out.alphaKeys();
  GradientMode mode = out.mode;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const json& v = it.value();
    if (key == "mode") {
      if (v == "Blend" || v == 0) mode = GradientMode::Blend;
      else if (v == "Fixed" || v == 1) mode = GradientMode::Fixed;
      else {
        error = "unknown gradient mode " + v.dump() + " (Blend, Fixed)";
        return false;
      }
    } else if (key == "colorKeys" || key == "alphaKeys") {
      if (!v.is_array()) {
        error = "a gradient's \"" + key + "\" must be a list";
        return false;
      }
      bool isColor = key == "colorKeys";
      // A list that is given replaces the old keys of its kind; the other kind is not affected.
      if (isColor) colors.clear();
      else alphas.clear();
      for (const json& e : v) {
        if (isColor) {
          GradientColorKey k;
          // The fourth number is the time, not alpha: [1, 0, 0, 0.5] is red at time 0.5. Alpha is
          // set to 1 below, as transparency has its own keys.
          if (e.is_array() && e.size() == 4) {
            float* p[] = {&k.color.r, &k.color.g, &k.color.b, &k.time};
            const char* n[] = {"r", "g", "b", "time"};
            if (!ReadFloats(e, p, n, error, "colour key")) return false;
            k.color.a = 1.0f;
          } else if (e.is_object()) {
            // Fails only when "color" is there and cannot be read; without it the key keeps its
            // initial colour.
            if (auto c = e.find("color"); c != e.end() && !Read(*c, k.color, error)) return false;
            if (!ReadTime(e, k.time, error)) return false;
          } else {
            error = "a colour key is {\"color\": c, \"time\": t} or [r, g, b, time]";
            return false;
          }
          colors.push_back(k);
        } else {
          GradientAlphaKey k;
          // The value comes before the time, the reverse of a curve key: [0.5, 1] is alpha 0.5 at
          // time 1.
          if (e.is_array() && e.size() == 2) {
            float* p[] = {&k.alpha, &k.time};
            const char* n[] = {"alpha", "time"};
            if (!ReadFloats(e, p, n, error, "alpha key")) return false;
          } else if (e.is_object()) {
            if (auto a = e.find("alpha"); a != e.end() && !ReadFloat(*a, k.alpha, error)) return false;
            if (!ReadTime(e, k.time, error)) return false;
          } else {
            error = "an alpha key is {\"alpha\": a, \"time\": t} or [alpha, time]";
            return false;
          }
          alphas.push_back(k);
        }
      }
    } else {
      error = "unknown key '" + key + "' in a gradient";
      return false;
    }
  }
  out.SetKeys(std::move(colors), std::move(alphas));
  out.mode = mode;
  return true;
}

// These lists follow the order in which Read takes them. A colour is written with all four numbers
// because three would read back as opaque, and a quaternion with four because three would be taken
// as Euler angles.
json Write(const Vector2& v) { return Floats({v.x, v.y}); }
json Write(const Vector3& v) { return Floats({v.x, v.y, v.z}); }
json Write(const Vector4& v) { return Floats({v.x, v.y, v.z, v.w}); }
json Write(const Color& c) { return Floats({c.r, c.g, c.b, c.a}); }
json Write(const Quaternion& q) { return Floats({q.x, q.y, q.z, q.w}); }

json Write(const Rect& r) {
  return json{{"x", WriteNumber(r.x)},
              {"y", WriteNumber(r.y)},
              {"width", WriteNumber(r.width)},
              {"height", WriteNumber(r.height)}};
}

// A key without weights is written as the short list of four numbers, which drops its weight
// values. A weighted key needs the object form, since a list has no place for weightedMode.
json Write(const AnimationCurve& curve) {
  json keys = json::array();
  for (const Keyframe& k : curve.keys()) {
    if (k.weightedMode == WeightedMode::None) {
      keys.push_back(Floats({k.time, k.value, k.inTangent, k.outTangent}));
    } else {
      keys.push_back(json{{"time", WriteNumber(k.time)},
                          {"value", WriteNumber(k.value)},
                          {"inTangent", WriteNumber(k.inTangent)},
                          {"outTangent", WriteNumber(k.outTangent)},
                          {"inWeight", WriteNumber(k.inWeight)},
                          {"outWeight", WriteNumber(k.outWeight)},
                          {"weightedMode", EnumNameOf(kWeightedModes, static_cast<int>(k.weightedMode))}});
    }
  }
  return json{{"keys", keys},
              {"preWrapMode", EnumNameOf(kWrapModes, static_cast<int>(curve.preWrapMode))},
              {"postWrapMode", EnumNameOf(kWrapModes, static_cast<int>(curve.postWrapMode))}};
}

// Colour keys are written as objects with a four-number colour, because the short form [r, g, b,
// time] would lose the alpha. Any mode other than Fixed is written as "Blend".
json Write(const Gradient& gradient) {
  json colors = json::array(), alphas = json::array();
  for (const GradientColorKey& k : gradient.colorKeys())
    colors.push_back(json{{"color", Write(k.color)}, {"time", WriteNumber(k.time)}});
  for (const GradientAlphaKey& k : gradient.alphaKeys())
    alphas.push_back(json{{"alpha", WriteNumber(k.alpha)}, {"time", WriteNumber(k.time)}});
  return json{{"mode", gradient.mode == GradientMode::Fixed ? "Fixed" : "Blend"},
              {"colorKeys", colors},
              {"alphaKeys", alphas}};
}

}  // namespace engine::content_values
