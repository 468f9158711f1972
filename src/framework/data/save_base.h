#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/ordered_dic.h"
#include "framework/data/save_json_values.h"

// One save record: four string-keyed maps, written as one JSON object
// {"StringDic":{..},"IntDic":{..},"FloatDic":{..},"BoolDic":{..}} with keys in the order they
// were first added. Keys are case-sensitive; a key may be in several maps.
class Save_Base {
 public:
  virtual ~Save_Base() = default;
  Save_Base(const Save_Base&) = delete;
  Save_Base& operator=(const Save_Base&) = delete;

  virtual std::string ToJson() const;
  // True when any of the maps holds the key.
  virtual bool KeyExists(std::string_view key) const;

  // Add or replace.
  void SetString(const std::string& key, std::string value) { StringDic.insert_or_assign(key, std::move(value)); }
  void SetInt(const std::string& key, int value) { IntDic.insert_or_assign(key, value); }
  void SetFloat(const std::string& key, float value) { FloatDic.insert_or_assign(key, value); }
  void SetBool(const std::string& key, bool value) { BoolDic.insert_or_assign(key, value); }
  // The stored value, or the default when that map lacks the key.
  std::string GetString(std::string_view key, const std::string& defaultValue) const;
  int GetInt(std::string_view key, int defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  bool GetBool(std::string_view key, bool defaultValue) const;

  // Replaces each map the object names by the one it holds; entries of the wrong kind are
  // left out and named in `skipped`.
  virtual void ReadJson(const framework::save_json::Json& object, std::vector<std::string>& skipped);

  framework::OrderedDic<std::string> StringDic;
  framework::OrderedDic<int> IntDic;
  framework::OrderedDic<float> FloatDic;
  framework::OrderedDic<bool> BoolDic;

 protected:
  Save_Base() = default;
  void WriteMaps(framework::save_json::Json& out) const;
};

class Save_GameInfo final : public Save_Base {};
class Save_HeroInfo final : public Save_Base {};
class Save_SongRandomState final : public Save_Base {};
class Save_CarInfo final : public Save_Base {};
