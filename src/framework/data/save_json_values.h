#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace framework::save_json {

using Json = nlohmann::ordered_json;

// A 32-bit float as the JSON number of its shortest exact text (0.1f is written 0.1, not
// 0.10000000149011612); null when it is not finite, which JSON cannot hold.
Json FloatToJson(float value);

// Each reader returns false, leaving `out` alone, when the JSON is not of that kind.
bool ReadInt(const Json& j, int& out);        // an integer within 32 bits
bool ReadFloat(const Json& j, float& out);    // a number within float range, or null (NaN)
bool ReadBool(const Json& j, bool& out);
bool ReadString(const Json& j, std::string& out);

// Compact text, UTF-8; a string that is not valid UTF-8 is written with replacement
// characters rather than failing the whole save.
std::string Dump(const Json& j);

// The JSON kind of a value for messages ("number", "string", ...).
std::string KindOf(const Json& j);

}  // namespace framework::save_json
