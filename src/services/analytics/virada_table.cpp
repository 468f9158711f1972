/*
 * Converts the threshold table between JSON text and a map, checking each row by itself so one bad
 * row does not cost the others. Parsing runs with exceptions off, so malformed text comes back as
 * an error string.
 */
#include "services/analytics/virada_table.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace {
constexpr size_t kThresholds = 5;
}  // namespace

ViradaTableRead ReadViradaTable(const std::string& text) {
  ViradaTableRead read;
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    read.error = doc.is_discarded() ? "not JSON" : "not a JSON object";
    return read;
  }
  read.parsed = true;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const nlohmann::json& row = it.value();
    std::vector<double> values;
    if (row.is_array() && row.size() == kThresholds) {
      for (const nlohmann::json& v : row) {
        // Stopping at the first bad element leaves fewer than five values, which the size check
        // below rejects: [1, 2, "x", 4, 5] yields two.
        if (!v.is_number() || !std::isfinite(v.get<double>())) break;
        values.push_back(v.get<double>());
      }
    }
    if (it.key().empty() || values.size() != kThresholds) {
      read.skipped.push_back("\"" + it.key() + "\": " + row.dump());
      continue;
    }
    read.table[it.key()] = std::move(values);
  }
  return read;
}

std::string ViradaTableText(const ViradaTable& table) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [country, values] : table) doc[country] = values;
  return doc.dump();
}
