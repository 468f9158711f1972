#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/fields.h"

namespace engine {

class GameObject;

// Writes records, objects and whole hierarchies as the JSON the content reader reads. Handles
// to objects below the root are written as {"ref": "Child/Path"}, handles to assets that
// Resources loaded as {"asset": path, "kind": ..}; any other handle is written as null.
class ContentWriter {
 public:
  ContentWriter() = default;
  explicit ContentWriter(const GameObject* root) : root_(root) {}

  nlohmann::json WriteObject(Object& object);
  template <class T>
  nlohmann::json WriteRecord(T& record) {
    return WriteFields([&record](FieldVisitor& v) { record.Fields(v); });
  }
  nlohmann::json WriteFields(const std::function<void(FieldVisitor&)>& fields);
  nlohmann::json WriteValue(const FieldRef& field);
  // The object and its subtree in the template format; references resolve from it.
  nlohmann::json WriteTemplate(GameObject& object);

  // Indented text; bytes that are not UTF-8 are replaced rather than failing.
  static std::string Dump(const nlohmann::json& json);

 private:
  nlohmann::json WriteEntry(GameObject& object);
  nlohmann::json WriteHandle(Object* target) const;
  const GameObject* root_ = nullptr;
};

}  // namespace engine
