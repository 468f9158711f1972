/*
 * Turns parsed JSON entries into live objects, depth first. Build makes a plain object and hands
 * an entry with a "template" key to BuildNested, which copies a loaded template instead. Both then
 * run ApplyObjectKeys and BuildContents, and BuildContents calls Build again for each child; a
 * nested entry's overrides come last, on the finished copy. Problems go to the shared ctx_, which
 * also collects the roots, and a bad value is mostly skipped so that one pass can show several
 * mistakes.
 */
#include "engine/assets/template_builder.h"

#include <algorithm>
#include <array>

#include "engine/assets/content_reader.h"
#include "engine/assets/content_values.h"
#include "engine/assets/resources.h"
#include "engine/assets/template_clone.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Looked up by name at run time because the type belongs to the UI toolkit, which may not be
// linked in; Find then gives null.
constexpr std::string_view kRectTransform = "RectTransform";
// The keys ApplyObjectKeys handles. Build and BuildNested use the list to warn of unknown keys,
// and ApplyOverrides uses it to tell object keys from component types, so a new key must be added
// both here and there.
constexpr std::array<std::string_view, 6> kObjectKeys = {"name", "active", "layer", "tag", "transform", "rect"};

bool IsObjectKey(std::string_view key) {
  return std::find(kObjectKeys.begin(), kObjectKeys.end(), key) != kObjectKeys.end();
}

std::string Join(const std::string& where, const std::string& name) {
  return where.empty() ? name : where + "/" + name;
}

}  // namespace

// Only objects without a parent count. A scene file may hold many roots and each is appended;
// otherwise the first one is kept and later ones are ignored.
void TemplateBuilder::NoteRoot(GameObject* go, Transform* parent) {
  if (!go || parent) return;
  if (ctx_.sceneFile) ctx_.sceneRoots.push_back(go);
  else if (!ctx_.root) ctx_.root = go;
}

GameObject* TemplateBuilder::Build(const json& entry, Transform* parent, Scene* scene,
                                   const std::string& defaultName) {
  if (!entry.is_object()) {
    ctx_.Error(defaultName, std::string("an object entry must be a JSON object, got ") + entry.type_name());
    return nullptr;
  }
  if (entry.contains("template")) return BuildNested(entry, parent, scene, defaultName);

  std::string name = defaultName;
  // A name that is not a string is passed over quietly here, since ApplyObjectKeys reports it
  // later; the object is then created under the default name.
  if (auto n = entry.find("name"); n != entry.end() && n->is_string()) name = n->get<std::string>();
  std::string where = parent ? Join(parent->GetPath(), name) : name;

  GameObject* go = World::Current().CreateGameObject(name, scene);
  if (!go) {
    ctx_.Fail(where, "the object cannot be created");
    return nullptr;
  }
  // Noted before the contents are read, so that the context already knows the root while component
  // fields are being read.
  NoteRoot(go, parent);
  if (entry.contains("rect") && entry.contains("transform"))
    ctx_.Error(where, "an object has either \"transform\" or \"rect\", not both");
  // The transform kind is chosen before the object joins its parent.
  if (entry.contains("rect")) {
    // If the type is missing, nothing is said here: ApplyRect looks it up again and reports the
    // error.
    if (const TypeInfo* rt = TypeRegistry::Find(kRectTransform)) go->AddComponent(*rt);
  }
  if (parent) go->transform()->SetParent(parent, false);
  ApplyObjectKeys(*go, entry, where);
  BuildContents(*go, entry, scene, where);
  // Unknown keys only warn, as the object is already complete. An "overrides" key without
  // "template" ends up here too.
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (!IsObjectKey(it.key()) && it.key() != "components" && it.key() != "children")
      ctx_.Warning(where, "unknown key '" + it.key() + "'");
  return go;
}

GameObject* TemplateBuilder::BuildNested(const json& entry, Transform* parent, Scene* scene,
                                         const std::string& defaultName) {
  // On a const json, operator[] needs the key to exist. Build guarantees it by calling this method
  // only when the entry contains "template".
  const json& pathJson = entry["template"];
  std::string where = parent ? Join(parent->GetPath(), defaultName) : defaultName;
  if (!pathJson.is_string()) {
    ctx_.Error(where, "\"template\" must be a resource path");
    return nullptr;
  }
  std::string path = pathJson.get<std::string>();
  auto* source = Resources::Load<GameObject>(path);
  if (!source) {
    ctx_.Error(where, "unresolved template: no object template at '" + path + "'");
    return nullptr;
  }
  // The changes below go to this copy, not to the loaded source, so other entries that use the
  // same template do not see them.
  GameObject* go = CloneHierarchy(source, parent, scene);
  if (!go) {
    ctx_.Fail(where, "the template '" + path + "' cannot be copied");
    return nullptr;
  }
  NoteRoot(go, parent);
  // A template file that is a changed copy of another (a variant) is named after its file.
  if (!parent && !ctx_.sceneFile) go->set_name(defaultName);
  // The entry's own name wins over the others. Without one, a template file Boss built on Enemy
  // gives a root named "Boss", while a child entry built on Enemy keeps the name its source has.
  if (auto n = entry.find("name"); n != entry.end() && n->is_string()) go->set_name(n->get<std::string>());
  where = parent ? Join(parent->GetPath(), go->name()) : go->name();
  ApplyObjectKeys(*go, entry, where);
  BuildContents(*go, entry, scene, where);
  // Applied after BuildContents, so override paths can also reach children and components that
  // this entry has just added.
  if (auto o = entry.find("overrides"); o != entry.end()) ApplyOverrides(*go, *o, where);
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (!IsObjectKey(it.key()) && it.key() != "template" && it.key() != "overrides" &&
        it.key() != "components" && it.key() != "children")
      ctx_.Warning(where, "unknown key '" + it.key() + "'");
  return go;
}

void TemplateBuilder::BuildContents(GameObject& go, const json& entry, Scene* scene, const std::string& where) {
  // Children before components, so that no component hears of hierarchy changes while the
  // object is being put together.
  if (auto c = entry.find("children"); c != entry.end()) {
    if (!c->is_array()) {
      ctx_.Error(where, "\"children\" must be a list");
    } else {
      // The result is not checked: a child that fails has reported its reason, and its siblings
      // are still built.
      for (const json& child : *c) Build(child, go.transform(), scene, "GameObject");
    }
  }
  auto list = entry.find("components");
  if (list == entry.end()) return;
  if (!list->is_array()) {
    ctx_.Error(where, "\"components\" must be a list");
    return;
  }
  ContentReader reader(ctx_);
  for (size_t i = 0; i < list->size(); ++i) {
    const json& c = (*list)[i];
    std::string at = where + ": components[" + std::to_string(i) + "]";
    auto type = c.is_object() ? c.find("type") : c.end();
    // The order of the tests matters: the iterator is dereferenced only once c is known to be an
    // object that has the key.
    if (!c.is_object() || type == c.end() || !type->is_string()) {
      ctx_.Error(at, "a component is {\"type\": \"TypeName\", ...fields}");
      continue;
    }
    const std::string typeName = type->get<std::string>();
    const TypeInfo* info = TypeRegistry::Find(typeName);
    // Abstract types are refused because an instance has to be created. The entry is skipped and
    // the following components are still added.
    if (!info || !info->IsA(Component::StaticType()) || info->IsAbstract()) {
      ctx_.Error(at, "unknown component type '" + typeName + "'");
      continue;
    }
    Component* component = go.AddComponent(*info);
    if (!component) {
      ctx_.Error(at, "a " + typeName + " cannot be added");
      continue;
    }
    reader.ReadObject(c, *component, where + ": " + typeName, {"type"});
  }
}

// Each key is optional, and an absent or wrongly typed one leaves the object's value as it was.
// Overrides use this method too, so it must not assume a freshly made object.
void TemplateBuilder::ApplyObjectKeys(GameObject& go, const json& entry, const std::string& where) {
  if (auto v = entry.find("name"); v != entry.end()) {
    if (v->is_string()) go.set_name(v->get<std::string>());
    else ctx_.Error(where, "\"name\" must be a string");
  }
  if (auto v = entry.find("active"); v != entry.end()) {
    if (v->is_boolean()) go.SetActive(v->get<bool>());
    else ctx_.Error(where, "\"active\" must be true or false");
  }
  if (auto v = entry.find("layer"); v != entry.end()) {
    // Stays -1 for a value that is neither a string nor an integer, such as 2.5 or true, so the
    // range check below rejects it with the same message.
    int layer = -1;
    if (v->is_string()) layer = LayerMask::NameToLayer(v->get<std::string>());
    else if (v->is_number_integer()) layer = v->get<int>();
    if (layer < 0 || layer >= LayerMask::kLayerCount)
      ctx_.Error(where, "unknown layer " + v->dump());
    else
      go.set_layer(layer);
  }
  if (auto v = entry.find("tag"); v != entry.end()) {
    if (v->is_string()) go.set_tag(v->get<std::string>());
    else ctx_.Error(where, "\"tag\" must be a string");
  }
  // "transform" goes before "rect": when an entry wrongly has both, a rotation or scale in "rect"
  // is set last and wins.
  if (auto v = entry.find("transform"); v != entry.end()) ApplyPlacement(go, *v, where);
  if (auto v = entry.find("rect"); v != entry.end()) ApplyRect(go, *v, where);
}

void TemplateBuilder::ApplyPlacement(GameObject& go, const json& placement, const std::string& where) {
  if (!placement.is_object()) {
    ctx_.Error(where, "\"transform\" must be {\"position\", \"rotation\", \"scale\"}");
    return;
  }
  Transform* t = go.transform();
  std::string error;
  for (auto it = placement.begin(); it != placement.end(); ++it) {
    const std::string& key = it.key();
    bool ok = true;
    if (key == "position") {
      // Starts from the current value and is written back only when the read succeeds, so a bad
      // value leaves the position alone. Rotation and scale work the same way.
      Vector3 p = t->localPosition();
      if ((ok = content_values::Read(it.value(), p, error))) t->set_localPosition(p);
    } else if (key == "rotation") {
      Quaternion q = t->localRotation();
      if ((ok = content_values::Read(it.value(), q, error))) t->set_localRotation(q);
    } else if (key == "scale") {
      Vector3 s = t->localScale();
      if ((ok = content_values::Read(it.value(), s, error))) t->set_localScale(s);
    } else {
      ctx_.Warning(where, "unknown key '" + key + "' in \"transform\"");
    }
    if (!ok) ctx_.Error(where + ".transform." + key, error);
  }
}

void TemplateBuilder::ApplyRect(GameObject& go, const json& rect, const std::string& where) {
  const TypeInfo* rt = TypeRegistry::Find(kRectTransform);
  if (!rt) {
    ctx_.Error(where, "\"rect\" needs the UI toolkit's RectTransform, which is not linked in");
    return;
  }
  // Build has already changed the transform kind for a plain entry; this serves nested templates
  // and override targets whose transform is of another kind.
  if (!go.transform()->GetType().IsA(*rt)) go.AddComponent(*rt);
  if (!rect.is_object()) {
    ctx_.Error(where, "\"rect\" must be an object of RectTransform fields");
    return;
  }
  // Rotation and scale read like those of "transform"; the rest are the RectTransform's fields.
  json placement = json::object();
  // For example, {"sizeDelta": [..], "rotation": [..]} is split into rotation for ApplyPlacement
  // and sizeDelta for the field reader. A "position" key is not split off and goes to the field
  // reader as well.
  json fields = json::object();
  for (auto it = rect.begin(); it != rect.end(); ++it) {
    if (it.key() == "rotation" || it.key() == "scale") placement[it.key()] = it.value();
    else fields[it.key()] = it.value();
  }
  if (!placement.empty()) ApplyPlacement(go, placement, where);
  ContentReader(ctx_).ReadObject(fields, *go.transform(), where + ": rect");
}

void TemplateBuilder::ApplyOverrides(GameObject& root, const json& overrides, const std::string& where) {
  if (!overrides.is_object()) {
    ctx_.Error(where, "\"overrides\" must be an object of \"Child/Path\": {..}");
    return;
  }
  ContentReader reader(ctx_);
  // nlohmann::json keeps object keys sorted by default, so overrides run in the order of their
  // paths, not in the order written. A bad override is reported and the next one still runs.
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    const std::string& path = it.key();
    std::string at = where + " overrides[\"" + path + "\"]";
    GameObject* target = &root;
    if (!path.empty() && path != ".") {
      Transform* t = root.transform()->Find(path);
      if (!t) {
        ctx_.Error(at, "the template has no object at '" + path + "'");
        continue;
      }
      target = t->gameObject();
    }
    const json& changes = it.value();
    if (!changes.is_object()) {
      ctx_.Error(at, "an override is {\"TypeName\": {field: value}, \"active\": .., \"name\": ..}");
      continue;
    }
    ApplyObjectKeys(*target, changes, at);
    for (auto c = changes.begin(); c != changes.end(); ++c) {
      // ApplyObjectKeys has already dealt with these. "components" and "children" are not among
      // them, so they are looked up as type names like other keys.
      if (IsObjectKey(c.key())) continue;
      const TypeInfo* type = TypeRegistry::Find(c.key());
      // Unlike in BuildContents, an abstract type passes, because nothing is created here.
      if (!type || !type->IsA(Component::StaticType())) {
        ctx_.Error(at, "'" + c.key() + "' is neither an object key nor a component type");
        continue;
      }
      Component* component = target->GetComponent(*type);
      // Overrides change components that exist; a missing one is an error and is not added.
      if (!component) {
        ctx_.Error(at, "the object has no " + c.key() + " to override");
        continue;
      }
      reader.ReadObject(c.value(), *component, at + ": " + c.key());
    }
  }
}

}  // namespace engine
