#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/assets/content_context.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Builds scene objects from the template format:
//   { "name": "Coin", "active": true, "layer": "Point" (or 12), "tag": "Coin",
//     "transform": {"position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z]}
//       or "rect": {"anchorMin", "anchorMax", "anchoredPosition", "sizeDelta", "pivot", ...},
//     "components": [ {"type": "TypeName", ...fields} ] (a field itself named "type" is
//       written "@type", e.g. an Image's {"type": "Image", "@type": "Sliced"}),
//     "children": [ ... ] }
// or a nested template, copied from its own file and then changed:
//   { "template": "Path/In/Resources", "name", "active", "transform", ...,
//     "overrides": { "Child/Path": { "TypeName": {field: value}, "active": false, "name": "x" } } }
// Override paths are relative to the nested template's root ("" or "." is the root); values in
// overrides are read in the outer file, so their references are relative to its root.
// The caller suspends waking (World::SuspendAwake) and resolves the context afterwards.
class TemplateBuilder {
 public:
  explicit TemplateBuilder(ContentContext& context) : ctx_(context) {}

  // Null (after logging) when the entry cannot be made; field problems are logged and the
  // object is built with what could be read. A root object becomes the context's root (or,
  // for a scene file, one of its roots).
  GameObject* Build(const nlohmann::json& entry, Transform* parent, Scene* scene,
                    const std::string& defaultName);

 private:
  GameObject* BuildNested(const nlohmann::json& entry, Transform* parent, Scene* scene,
                          const std::string& where);
  void BuildContents(GameObject& go, const nlohmann::json& entry, Scene* scene, const std::string& where);
  void ApplyObjectKeys(GameObject& go, const nlohmann::json& entry, const std::string& where);
  void ApplyPlacement(GameObject& go, const nlohmann::json& placement, const std::string& where);
  void ApplyRect(GameObject& go, const nlohmann::json& rect, const std::string& where);
  void ApplyOverrides(GameObject& root, const nlohmann::json& overrides, const std::string& where);
  void NoteRoot(GameObject* go, Transform* parent);

  ContentContext& ctx_;
};

}  // namespace engine
