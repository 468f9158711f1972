/*
 * Reads typed values out of parsed JSON, checking the type before each conversion so that a
 * mismatch yields the fallback and not an exception. The vector and colour readers go through
 * Component, which accepts both the array and the object form, while ParseObjectFile supplies the
 * document.
 */
#include "engine/render/json_read.h"

#include "engine/app/file_io.h"
#include "engine/core/log.h"

namespace engine::jsonread {
namespace {
// Falls back for each component separately: [1, 2] read as a Vector3 keeps 1 and 2 and takes z
// from the fallback.
float Component(const nlohmann::json& v, size_t index, const char* key, float fallback) {
  if (v.is_array()) return index < v.size() && v[index].is_number() ? v[index].get<float>() : fallback;
  if (v.is_object()) return Float(v, key, fallback);
  return fallback;
}
}  // namespace

float Float(const nlohmann::json& obj, const char* key, float fallback) {
  if (!obj.is_object()) return fallback;
  auto it = obj.find(key);
  return it != obj.end() && it->is_number() ? it->get<float>() : fallback;
}

int Int(const nlohmann::json& obj, const char* key, int fallback) {
  if (!obj.is_object()) return fallback;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number()) return fallback;
  // Fractional numbers are cut towards zero, so 2.9 gives 2 and -2.9 gives -2.
  return it->is_number_integer() ? it->get<int>() : static_cast<int>(it->get<double>());
}

bool Bool(const nlohmann::json& obj, const char* key, bool fallback) {
  if (!obj.is_object()) return fallback;
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (it->is_boolean()) return it->get<bool>();
  // Numbers count as booleans too: 0 is false and other values are true.
  if (it->is_number()) return it->get<double>() != 0.0;
  return fallback;
}

std::string String(const nlohmann::json& obj, const char* key, const std::string& fallback) {
  if (!obj.is_object()) return fallback;
  auto it = obj.find(key);
  return it != obj.end() && it->is_string() ? it->get<std::string>() : fallback;
}

Vector2 AsVector2(const nlohmann::json& v, Vector2 f) {
  return {Component(v, 0, "x", f.x), Component(v, 1, "y", f.y)};
}

Vector3 AsVector3(const nlohmann::json& v, Vector3 f) {
  return {Component(v, 0, "x", f.x), Component(v, 1, "y", f.y), Component(v, 2, "z", f.z)};
}

Vector4 AsVector4(const nlohmann::json& v, Vector4 f) {
  return {Component(v, 0, "x", f.x), Component(v, 1, "y", f.y), Component(v, 2, "z", f.z),
          Component(v, 3, "w", f.w)};
}

Color AsColor(const nlohmann::json& v, Color f) {
  // Alpha defaults to opaque when only rgb is given.
  return {Component(v, 0, "r", f.r), Component(v, 1, "g", f.g), Component(v, 2, "b", f.b),
          Component(v, 3, "a", 1.0f)};
}

std::optional<nlohmann::json> ParseObjectFile(const std::string& path, const char* what) {
  std::string error;
  auto text = ReadWholeFile(path, &error);
  if (!text) {
    Log::Error(std::string("Cannot read ") + what + " '" + path + "': " + error);
    return std::nullopt;
  }
  // The last argument turns parse exceptions off; broken text then comes back as a discarded
  // value, which must be checked before use.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    Log::Error(std::string("Broken ") + what + " '" + path + "': not valid JSON");
    return std::nullopt;
  }
  // Valid JSON with another root, such as an array, is refused here, so callers can rely on an
  // object.
  if (!doc.is_object()) {
    Log::Error(std::string("Broken ") + what + " '" + path + "': expected a JSON object");
    return std::nullopt;
  }
  return doc;
}

std::string LeafName(const std::string& resourcePath) {
  size_t slash = resourcePath.find_last_of('/');
  // A path without a slash is returned whole, and one that ends in a slash gives an empty name.
  return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

}  // namespace engine::jsonread
