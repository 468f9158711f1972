#pragma once
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/content_context.h"
#include "engine/core/fields.h"

namespace engine {

// Reads JSON into records and objects through their Fields. Every field kind has a JSON form:
//   numbers, strings, bools; Vector2/3/4 as [x, y, ..] or {"x": ..}; Color as [r, g, b(, a)],
//   "#RRGGBB(AA)" or {"r": ..}; Quaternion as [x, y, z, w] or Euler {"euler": [..]};
//   Rect {"x", "y", "width", "height"}; AnimationCurve and Gradient (see content_values.h);
//   enums by name or number; lists as arrays; maps as objects; nested records as objects;
//   handles as {"ref": "Child/Path", "component": "TypeName"} (inside a template, resolved
//   once it is built), {"asset": "Path/In/Resources", "kind": "Sprite"} (an atlas sprite adds
//   "sprite": "name") or null; event lists as
//   [{"target": {"ref": ..}, "method": "Name", "arg": value, "argType": "int|float|string|
//   bool|Vector2|object|dynamic"}] ("arg" absent: no argument; "argType" absent: the method's).
// A value of the wrong form is logged and the field keeps its value; keys that are no field are
// warned about.
class ContentReader {
 public:
  explicit ContentReader(ContentContext& context) : ctx_(context) {}

  // Reads the keys of `json` (an object) into the object's fields, except `skip`.
  void ReadObject(const nlohmann::json& json, Object& target, std::string_view where,
                  std::initializer_list<std::string_view> skip = {});
  template <class T>
  void ReadRecord(const nlohmann::json& json, T& record, std::string_view where = "") {
    ReadFields(json, [&record](FieldVisitor& v) { record.Fields(v); }, where, {});
  }
  void ReadFields(const nlohmann::json& json, const std::function<void(FieldVisitor&)>& fields,
                  std::string_view where, const std::vector<std::string_view>& skip);
  void ReadValue(const nlohmann::json& json, const FieldRef& field, const std::string& where);

  // Reads a whole record from JSON on its own (no template around it); false after logging
  // when anything did not fit.
  template <class T>
  static bool FromJson(const nlohmann::json& json, T& record, std::string source) {
    ContentContext ctx(std::move(source));
    ContentReader(ctx).ReadRecord(json, record);
    ctx.ResolveDeferred();
    return ctx.errorCount() == 0 && ctx.warningCount() == 0;
  }

  // Resolves {"asset": .., "kind": .., "sprite": ..}; `want` is the handle's type.
  Object* LoadAssetReference(const nlohmann::json& ref, const TypeInfo& want, const std::string& where);
  // Resolves {"ref": .., "component": ..} now (the objects must exist).
  Object* ResolveReference(const nlohmann::json& ref, const TypeInfo& want, const std::string& where);

 private:
  void ReadHandle(const nlohmann::json& json, const ObjectField& field, const std::string& where);
  void ReadEventList(const nlohmann::json& json, EventListBase& list, const std::string& where);
  void BindCall(const nlohmann::json& call, EventListBase& list, size_t index, const std::string& where);
  ContentContext& ctx_;
};

}  // namespace engine
