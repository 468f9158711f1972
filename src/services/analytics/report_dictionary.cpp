/*
 * Stores typed properties as a list of key and value entries and converts them from and to JSON.
 * Writes go through Set, which keeps keys unique and in first-set order; lookups scan the list,
 * which suits small dictionaries.
 */
#include "services/analytics/report_dictionary.h"

#include <algorithm>
#include <limits>

ReportDictionary::ReportDictionary(std::initializer_list<Entry> entries) {
  // Going through Set means that a key listed twice keeps its first position and its last value.
  for (const Entry& e : entries) Set(e.first, e.second);
}

namespace {
// Picks the narrowest integer that fits: 5 becomes int32_t, while 3000000000 exceeds 2147483647
// and becomes int64_t. The width matters later, because the Firebase queue sends int64_t as a
// number and int32_t as text.
ReportValue ValueOf(const nlohmann::ordered_json& v) {
  using T = nlohmann::ordered_json::value_t;
  switch (v.type()) {
    case T::null:
      return nullptr;
    case T::boolean:
      return v.get<bool>();
    case T::number_integer: {
      const int64_t i = v.get<int64_t>();
      if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(i);
      return i;
    }
    case T::number_unsigned: {
      const uint64_t u = v.get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return static_cast<int32_t>(u);
      if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return static_cast<int64_t>(u);
      return v.dump();  // beyond a signed 64-bit value: keep its digits
    }
    case T::number_float:
      return v.get<double>();
    case T::string:
      return v.get<std::string>();
    default:
      // Arrays and objects are flattened to their JSON text, so ToJson gives them back as strings.
      return v.dump();
  }
}
}  // namespace

ReportDictionary ReportDictionary::FromJson(const nlohmann::ordered_json& object) {
  ReportDictionary d;
  // Anything but an object gives an empty dictionary, not an error.
  if (!object.is_object()) return d;
  for (auto it = object.begin(); it != object.end(); ++it) d.Set(it.key(), ValueOf(it.value()));
  return d;
}

void ReportDictionary::Set(const std::string& key, ReportValue value) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.first == key; });
  if (it != entries_.end()) {
    it->second = std::move(value);
  } else {
    entries_.emplace_back(key, std::move(value));
  }
}

const ReportValue* ReportDictionary::Find(const std::string& key) const {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.first == key; });
  // Points into entries_, so a later Set on the same key changes the value seen through it.
  return it == entries_.end() ? nullptr : &it->second;
}

nlohmann::ordered_json ReportDictionary::ToJson() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : entries_) {
    // The alias k is there because a lambda cannot capture a structured binding by name before
    // C++20.
    std::visit([&out, &k = key](const auto& v) { out[k] = v; }, value);
  }
  return out;
}
