/*
 * Keeps saved values in four ordered dictionaries, one per value type, and converts them to and
 * from a JSON object with one member per dictionary. Reading tolerates bad data: a value its
 * reader refuses is noted in `skipped` and the remaining ones still load. The getters look in the
 * dictionary of their own type and fall back to the caller's default.
 */
#include "framework/data/save_base.h"

namespace {

using framework::save_json::Json;

template <class V, class Read>
void ReadMap(const Json& object, const char* name, framework::OrderedDic<V>& map, Read read,
             std::vector<std::string>& skipped) {
  auto it = object.find(name);
  // An absent member leaves the map's present contents alone, and so does one that is not an
  // object; clearing waits until the member is known to be usable.
  if (it == object.end()) return;
  if (!it->is_object()) {
    skipped.push_back(std::string(name) + " (" + framework::save_json::KindOf(*it) + ")");
    return;
  }
  map.clear();
  for (const auto& [key, value] : it->items()) {
    V v{};
    // A refused value is reported by its path, such as "IntDic.coins", followed by its kind, and
    // gets no entry in the map.
    if (read(value, v))
      map.insert_or_assign(key, std::move(v));
    else
      skipped.push_back(std::string(name) + "." + key + " (" + framework::save_json::KindOf(value) + ")");
  }
}

template <class V>
const V* FindIn(const framework::OrderedDic<V>& map, std::string_view key) {
  return map.Find(key);
}

}  // namespace

std::string Save_Base::ToJson() const {
  Json out = Json::object();
  WriteMaps(out);
  return framework::save_json::Dump(out);
}

void Save_Base::WriteMaps(Json& out) const {
  // Assigning an object first makes an empty dictionary appear as an empty object. The reference
  // is used up before the next member is added to `out`.
  Json& strings = out["StringDic"] = Json::object();
  for (const auto& [key, value] : StringDic) strings[key] = value;
  Json& ints = out["IntDic"] = Json::object();
  for (const auto& [key, value] : IntDic) ints[key] = value;
  Json& floats = out["FloatDic"] = Json::object();
  for (const auto& [key, value] : FloatDic) floats[key] = framework::save_json::FloatToJson(value);
  Json& bools = out["BoolDic"] = Json::object();
  for (const auto& [key, value] : BoolDic) bools[key] = value;
}

void Save_Base::ReadJson(const Json& object, std::vector<std::string>& skipped) {
  ReadMap(object, "StringDic", StringDic, framework::save_json::ReadString, skipped);
  ReadMap(object, "IntDic", IntDic, framework::save_json::ReadInt, skipped);
  ReadMap(object, "FloatDic", FloatDic, framework::save_json::ReadFloat, skipped);
  ReadMap(object, "BoolDic", BoolDic, framework::save_json::ReadBool, skipped);
}

// The dictionaries are independent, so one key may exist in several of them at once.
bool Save_Base::KeyExists(std::string_view key) const {
  return StringDic.ContainsKey(key) || IntDic.ContainsKey(key) || FloatDic.ContainsKey(key) ||
         BoolDic.ContainsKey(key);
}

// A key stored under another type counts as missing here: GetString does not convert an entry of
// IntDic, and the other getters behave alike.
std::string Save_Base::GetString(std::string_view key, const std::string& defaultValue) const {
  const std::string* v = FindIn(StringDic, key);
  return v ? *v : defaultValue;
}
int Save_Base::GetInt(std::string_view key, int defaultValue) const {
  const int* v = FindIn(IntDic, key);
  return v ? *v : defaultValue;
}
float Save_Base::GetFloat(std::string_view key, float defaultValue) const {
  const float* v = FindIn(FloatDic, key);
  return v ? *v : defaultValue;
}
bool Save_Base::GetBool(std::string_view key, bool defaultValue) const {
  const bool* v = FindIn(BoolDic, key);
  return v ? *v : defaultValue;
}
