/*
 * Turns objects into JSON by having them show their fields to a visitor, which sends each one
 * through WriteValue. Lists, maps and nested records come back into the same function, so the
 * recursion follows the shape of the data. Handles go to WriteHandle, whose answer depends on
 * root_: objects in the root's hierarchy become relative paths, and other targets must be known to
 * the ResourceCache or are written as null. WriteTemplate sets root_ around the hierarchy walk in
 * WriteEntry, so a plain WriteObject on a writer without a root yields asset references or null.
 */
#include "engine/assets/content_writer.h"

#include "engine/assets/content_values.h"
#include "engine/assets/resource_cache.h"
#include "engine/core/event_list.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/gradient.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector4.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Collects the visited fields as members of one JSON object. Members are assigned by name, so of
// two fields visited under the same name the later one stays. A record without fields gives {}
// rather than null.
struct WriteVisitor : FieldVisitor {
  ContentWriter& writer;
  json out = json::object();
  explicit WriteVisitor(ContentWriter& w) : writer(w) {}
  void Visit(std::string_view name, FieldRef field) override {
    out[std::string(name)] = writer.WriteValue(field);
  }
};

const ResourceCache* Cache() {
  World* w = World::CurrentOrNull();
  return w ? w->FindSystem<ResourceCache>() : nullptr;
}

// "Child/Leaf" of `go` below `root`, or nothing when it is not below it.
std::optional<std::string> PathBelow(const GameObject* root, const GameObject* go) {
  // Climbs from `go` and puts each name in front: "Leaf", then "Child/Leaf", returned once the
  // climb meets the root. For the root itself the path is empty, which is a valid result and
  // differs from nothing.
  std::string path;
  for (const Transform* t = go->transform(); t; t = t->parent()) {
    if (t == root->transform()) return path;
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  }
  return std::nullopt;
}

// `handle` is passed in because this free function cannot call the private WriteHandle. Argument
// types without a branch of their own convert straight to JSON.
json WriteArg(const MethodArg& arg, const std::function<json(Object*)>& handle) {
  return std::visit(
      [&](auto&& v) -> json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
        else if constexpr (std::is_same_v<T, float>) return content_values::WriteNumber(v);
        else if constexpr (std::is_same_v<T, Vector2>) return content_values::Write(v);
        else if constexpr (std::is_same_v<T, ObjectArg>) return handle(v.get());
        else return v;
      },
      arg);
}

}  // namespace

json ContentWriter::WriteObject(Object& object) {
  return WriteFields([&object](FieldVisitor& v) { object.Fields(v); });
}

json ContentWriter::WriteFields(const std::function<void(FieldVisitor&)>& fields) {
  WriteVisitor v(*this);
  fields(v);
  return std::move(v.out);
}

json ContentWriter::WriteValue(const FieldRef& field) {
  return std::visit(
      [&](auto&& f) -> json {
        using T = std::decay_t<decltype(f)>;
        // Infinities and NaN need the string forms of WriteNumber; the JSON library would dump
        // them as null.
        if constexpr (std::is_same_v<T, float*> || std::is_same_v<T, double*>) {
          return content_values::WriteNumber(*f);
        } else if constexpr (std::is_same_v<T, bool*> || std::is_same_v<T, int*> ||
                             std::is_same_v<T, int64_t*> || std::is_same_v<T, uint32_t*> ||
                             std::is_same_v<T, std::string*>) {
          return *f;
        } else if constexpr (std::is_same_v<T, EnumField>) {
          // The first name with this value is written. A value without a name is kept as its
          // number, so it is not lost.
          int value = f.get();
          for (auto& e : f.names)
            if (e.value == value) return std::string(e.name);
          return value;
        } else if constexpr (std::is_same_v<T, ListField>) {
          json a = json::array();
          size_t n = f.size();
          for (size_t i = 0; i < n; ++i) a.push_back(WriteValue(f.at(i)));
          return a;
        } else if constexpr (std::is_same_v<T, MapField>) {
          json o = json::object();
          for (const std::string& k : f.keys()) o[k] = WriteValue(f.at(k));
          return o;
        } else if constexpr (std::is_same_v<T, RecordField>) {
          return WriteFields(f.fields);
        } else if constexpr (std::is_same_v<T, ObjectField>) {
          return WriteHandle(f.get());
        } else if constexpr (std::is_same_v<T, EventListBase*>) {
          json calls = json::array();
          auto handle = [this](Object* o) { return WriteHandle(o); };
          for (const PersistentCall& c : f->persistentCalls()) {
            // Target and method are written for each mode. A mode other than Dynamic or Fixed adds
            // no "arg" or "argType".
            json call = {{"target", WriteHandle(c.target.get())}, {"method", c.method}};
            if (c.mode == PersistentCall::Mode::Dynamic) {
              call["argType"] = "dynamic";
            } else if (c.mode == PersistentCall::Mode::Fixed) {
              call["arg"] = WriteArg(c.argument, handle);
              call["argType"] = ArgKindName(KindOf(c.argument));
            }
            calls.push_back(std::move(call));
          }
          return calls;
        } else {
          return content_values::Write(*f);
        }
      },
      field.value);
}

// Tries a path below the root first and an asset origin second, so an object inside the template
// being written stays an internal reference even if the cache also knows it.
json ContentWriter::WriteHandle(Object* target) const {
  if (!IsAlive(target)) return nullptr;
  auto* component = dynamic_cast<Component*>(target);
  // A component is located through its game object. For an asset that is neither, `go` is null and
  // the path step is skipped.
  GameObject* go = component ? component->gameObject() : dynamic_cast<GameObject*>(target);
  if (root_ && go) {
    if (auto path = PathBelow(root_, go)) {
      json ref = {{"ref", *path}};
      if (component) ref["component"] = component->GetType().name;
      return ref;
    }
  }
  const ResourceCache* cache = Cache();
  if (!cache) return nullptr;
  // A component of a template is loaded as that component of the template's root.
  Object* asset = (component && go == go->transform()->root()->gameObject()) ? go : target;
  // A component on a deeper child of a template is looked up as itself, not as the template, so it
  // ends as null unless the cache has an entry for it.
  auto origin = cache->OriginOf(asset);
  if (!origin) return nullptr;
  // "kind" is the type of the handle's own target, so a handle to a component on a template root
  // names the component type although the origin is the template file.
  json ref = {{"asset", origin->path}, {"kind", target->GetType().name}};
  if (!origin->subName.empty()) ref["sprite"] = origin->subName;
  return ref;
}

json ContentWriter::WriteTemplate(GameObject& object) {
  // A root given to the constructor stays in force; otherwise `object` is the root for this call.
  // The old value is put back so that later calls do not resolve against this object.
  const GameObject* saved = root_;
  if (!root_) root_ = &object;
  json entry = WriteEntry(object);
  root_ = saved;
  return entry;
}

// Leaves out what equals the default: an active object, layer 0, the tag "Untagged" and empty
// lists get no key.
json ContentWriter::WriteEntry(GameObject& go) {
  json entry = json::object();
  entry["name"] = go.name();
  if (!go.activeSelf()) entry["active"] = false;
  std::string layer = LayerMask::LayerToName(go.layer());
  // A layer without a name is written as its number.
  if (go.layer() != 0) entry["layer"] = layer.empty() ? json(go.layer()) : json(layer);
  if (go.tag() != "Untagged") entry["tag"] = go.tag();
  Transform* t = go.transform();
  // The type is compared for identity, so a class derived from Transform takes the other branch
  // and is written through its own fields under "rect".
  if (&t->GetType() == &Transform::StaticType()) {
    entry["transform"] = {{"position", content_values::Write(t->localPosition())},
                          {"rotation", content_values::Write(t->localEulerAngles())},
                          {"scale", content_values::Write(t->localScale())}};
  } else {
    entry["rect"] = WriteObject(*t);
  }
  json components = json::array();
  for (auto& c : go.components()) {
    // The transform has been written above, so it must not appear again as a component.
    if (c.get() == t || c->IsDestroyed()) continue;
    json fields = WriteObject(*c);
    json item = {{"type", c->GetType().name}};
    // A field named like the entry's own "type" key is written as "@type".
    for (auto it = fields.begin(); it != fields.end(); ++it)
      item[it.key() == "type" ? "@type" : it.key()] = it.value();
    components.push_back(std::move(item));
  }
  if (!components.empty()) entry["components"] = std::move(components);
  // root_ does not change on the way down, so references inside a child are still paths from the
  // topmost object.
  json children = json::array();
  for (Transform* child : t->children())
    if (IsAlive(child)) children.push_back(WriteEntry(*child->gameObject()));
  if (!children.empty()) entry["children"] = std::move(children);
  return entry;
}

std::string ContentWriter::Dump(const json& j) {
  return j.dump(2, ' ', false, json::error_handler_t::replace);
}

}  // namespace engine
