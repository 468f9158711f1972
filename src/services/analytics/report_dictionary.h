#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/analytics/report_value.h"

// The properties of an analytics record, in insertion order; setting a present key replaces
// its value in place.
class ReportDictionary {
 public:
  using Entry = std::pair<std::string, ReportValue>;

  ReportDictionary() = default;
  ReportDictionary(std::initializer_list<Entry> entries);
  // From a JSON object: integers become 32-bit when they fit, floating numbers doubles, nested
  // arrays and objects their JSON text. Anything but an object gives an empty dictionary.
  static ReportDictionary FromJson(const nlohmann::ordered_json& object);

  void Set(const std::string& key, ReportValue value);
  const ReportValue* Find(const std::string& key) const;
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

  nlohmann::ordered_json ToJson() const;

 private:
  std::vector<Entry> entries_;
};

// A dictionary handed to the report queues: one object shared by every queue that gets it, and
// by the caller. Null: a record without properties.
using ReportParam = std::shared_ptr<ReportDictionary>;
