/*
 * Turns JSON into field values. ReadFields lets a type's own field list drive a visitor that looks
 * up each key, and ReadValue picks the conversion from the kind of field, coming back to
 * ReadFields or itself for nested records, lists and maps. Assets are loaded at once, but object
 * references and event calls are put in the context's deferred list, so whoever reads must call
 * ResolveDeferred afterwards, while the target and the context are still alive. Problems are
 * logged through the context and reading goes on with the next value.
 */
#include "engine/assets/content_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/assets/content_values.h"
#include "engine/assets/resources.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/core/event_list.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/gradient.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector4.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Accepts JSON numbers of unsigned, signed and floating form as long as the value is whole and
// fits I, so 3.0 reads as 3 while 3.5 is refused. On failure `out` is untouched and `error` is
// set.
template <class I>
bool ReadInteger(const json& j, I& out, std::string& error) {
  using L = std::numeric_limits<I>;
  if (j.is_number_unsigned()) {
    uint64_t v = j.get<uint64_t>();
    if (v <= static_cast<uint64_t>(L::max())) {
      out = static_cast<I>(v);
      return true;
    }
  } else if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    // The v < 0 test comes first because a negative value cast to uint64_t would turn huge and
    // fail the upper check. For uint32_t the lower bound is 0, so -1 is already refused there.
    if (v >= static_cast<int64_t>(L::min()) &&
        (v < 0 || static_cast<uint64_t>(v) <= static_cast<uint64_t>(L::max()))) {
      out = static_cast<I>(v);
      return true;
    }
  } else if (j.is_number_float()) {
    const double d = j.get<double>();
    if (d != std::floor(d)) {
      error = "expected a whole number, got " + j.dump();
      return false;
    }
    // The range before the cast: a double beyond the type does not convert (1e300).
    if (d >= static_cast<double>(L::min()) && d < static_cast<double>(L::max()) + 1.0) {
      // The upper bound is exclusive at max + 1: for int, 2147483647.0 passes and 2147483648.0
      // does not. For int64_t the maximum itself rounds up to 2^63 as a double, so a <= test
      // against it would let 2^63 through.
      out = static_cast<I>(d);
      return true;
    }
  } else {
    error = std::string("expected a whole number, got ") + j.type_name() + " " + j.dump();
    return false;
  }
  error = "the number " + j.dump() + " is out of range";
  return false;
}

std::string EnumChoices(std::span<const EnumEntry> names) {
  std::string s;
  for (auto& e : names) s += (s.empty() ? "" : ", ") + std::string(e.name);
  return s;
}

// The position in this table is cast to ArgKind in BindCall, so the order must follow that enum.
// Slot 0 stands for no argument and is left out of the search.
const char* kArgTypes[] = {"", "int", "float", "string", "bool", "Vector2", "object"};

// Collects each named field once, so that keys can be matched and unknown keys reported.
struct JsonFieldVisitor : FieldVisitor {
  ContentReader& reader;
  const json& obj;
  std::string prefix;
  std::set<std::string, std::less<>> seen;
  const std::vector<std::string_view>* reserved = nullptr;
  JsonFieldVisitor(ContentReader& r, const json& o, std::string p)
      : reader(r), obj(o), prefix(std::move(p)) {}
  // A key that is absent leaves its field as it was, so an object's defaults survive a partial
  // file.
  void Visit(std::string_view name, FieldRef field) override {
    // A field named like a key the entry itself uses ("type") is read from "@type".
    std::string key(name);
    // With "type" in the skip list, a field called "type" is looked up as "@type", and the plain
    // "type" stays with the entry.
    if (reserved && std::find(reserved->begin(), reserved->end(), name) != reserved->end())
      key = "@" + key;
    auto it = obj.find(key);
    if (it == obj.end()) return;
    // Marked as seen even if the value turns out to be wrong, so that a bad value is not reported
    // a second time as an unknown field.
    seen.emplace(key);
    reader.ReadValue(*it, field,
                     prefix.empty() ? std::string(name) : prefix + "." + std::string(name));
  }
};

}  // namespace

void ContentReader::ReadObject(const json& j, Object& target, std::string_view where,
                               std::initializer_list<std::string_view> skip) {
  ReadFields(
      j, [&target](FieldVisitor& v) { target.Fields(v); }, where,
      std::vector<std::string_view>(skip));
}

// Works in two passes: the fields pull their keys out of the object, then the keys are walked to
// warn about those that neither a field nor `skip` claimed. The visitor keeps only a pointer to
// `skip`, which is enough as it lives no longer than this call.
void ContentReader::ReadFields(const json& j, const std::function<void(FieldVisitor&)>& fields,
                               std::string_view where, const std::vector<std::string_view>& skip) {
  if (!j.is_object()) {
    ctx_.Error(where, std::string("expected an object of fields, got ") + j.type_name());
    return;
  }
  JsonFieldVisitor v(*this, j, std::string(where));
  v.reserved = &skip;
  fields(v);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (v.seen.count(key) || std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
    ctx_.Warning(where, "unknown field '" + key + "'");
  }
}

// Each branch returns false with `error` set when the value does not fit, and the one log call at
// the end reports it. Branches that hand over to ReadFields, ReadHandle or ReadEventList return
// true whatever happened, because those log their own problems and a second error would count
// twice. `where` grows on the way down, as in "items[2].name", to show the place in the file.
void ContentReader::ReadValue(const json& j, const FieldRef& field, const std::string& where) {
  std::string error;
  bool ok = std::visit(
      [&](auto&& f) -> bool {
        using T = std::decay_t<decltype(f)>;
        // The whole numbers 0 and 1 count as false and true; any other number is an error.
        if constexpr (std::is_same_v<T, bool*>) {
          if (j.is_boolean())
            *f = j.get<bool>();
          else if (j.is_number_integer() && (j == 0 || j == 1))
            *f = j.get<int>() == 1;
          else {
            error = std::string("expected true or false, got ") + j.dump();
            return false;
          }
          return true;
        } else if constexpr (std::is_same_v<T, int*> || std::is_same_v<T, int64_t*> ||
                             std::is_same_v<T, uint32_t*>) {
          return ReadInteger(j, *f, error);
        } else if constexpr (std::is_same_v<T, float*> || std::is_same_v<T, double*>) {
          // Read into a local first, so a value that is not a number leaves the field alone.
          double d = 0;
          if (!content_values::ReadNumber(j, d, error)) return false;
          *f = static_cast<std::remove_pointer_t<T>>(d);
          return true;
        } else if constexpr (std::is_same_v<T, std::string*>) {
          if (!j.is_string()) {
            error = std::string("expected a string, got ") + j.type_name() + " " + j.dump();
            return false;
          }
          *f = j.get<std::string>();
          return true;
        } else if constexpr (std::is_same_v<T, EnumField>) {
          // A number is passed on without being checked against the names, which also serves enums
          // that have none.
          if (j.is_number_integer()) {
            f.set(j.get<int>());
            return true;
          }
          if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            // The second lookup, with the flag set, runs only when the first finds nothing, so a
            // match of the first kind wins.
            auto v = EnumValueOf(f.names, s, false);
            if (!v) v = EnumValueOf(f.names, s, true);
            if (v) {
              f.set(*v);
              return true;
            }
            error = "unknown value '" + s + "'" +
                    (f.names.empty() ? " (this enum has no names: use a number)"
                                     : " (one of " + EnumChoices(f.names) + ")");
            return false;
          }
          error = "expected an enum name or number, got " + j.dump();
          return false;
        } else if constexpr (std::is_same_v<T, ListField>) {
          if (j.is_null()) {
            f.resize(0);
            return true;
          }
          if (!j.is_array()) {
            error = std::string("expected a list, got ") + j.type_name();
            return false;
          }
          // The list takes the length of the array before any element is read. An element that
          // does not fit logs its own error and the rest are still read, so the list keeps its
          // length.
          f.resize(j.size());
          for (size_t i = 0; i < j.size(); ++i)
            ReadValue(j[i], f.at(i), where + "[" + std::to_string(i) + "]");
          return true;
        } else if constexpr (std::is_same_v<T, MapField>) {
          if (!j.is_object()) {
            error = std::string("expected an object (a map), got ") + j.type_name();
            return false;
          }
          // A map is replaced, not merged: entries from before are dropped. A nested record, in
          // contrast, keeps the fields its JSON leaves out.
          f.clear();
          for (auto it = j.begin(); it != j.end(); ++it)
            ReadValue(it.value(), f.at(it.key()), where + "[\"" + it.key() + "\"]");
          return true;
        } else if constexpr (std::is_same_v<T, RecordField>) {
          ReadFields(j, f.fields, where, {});
          return true;
        } else if constexpr (std::is_same_v<T, ObjectField>) {
          ReadHandle(j, f, where);
          return true;
        } else if constexpr (std::is_same_v<T, EventListBase*>) {
          ReadEventList(j, *f, where);
          return true;
        } else {
          // Vector2/3/4, Color, Quaternion, Rect, AnimationCurve, Gradient.
          return content_values::Read(j, *f, error);
        }
      },
      field.value);
  if (!ok) ctx_.Error(where, error);
}

// Null clears the handle at once, an asset is loaded at once, and a reference waits until the
// objects exist. When either of the last two cannot be resolved, the handle keeps its value.
void ContentReader::ReadHandle(const json& j, const ObjectField& field, const std::string& where) {
  if (j.is_null()) {
    field.set(nullptr);
    return;
  }
  // A handle without a type accepts any Object.
  const TypeInfo& want = field.type ? *field.type : Object::StaticType();
  if (j.is_object() && j.contains("ref")) {
    if (!ctx_.CanResolveReferences()) {
      ctx_.Error(where, "a {\"ref\": ..} only works inside a template or scene");
      return;
    }
    // The step runs after this reader may be gone (FromJson uses a temporary one), so it captures
    // the context instead of `this` and makes a new reader. The JSON, field and path are copied
    // for the same reason.
    ContentContext* ctx = &ctx_;
    const TypeInfo* type = &want;
    ctx_.Defer([ctx, j, field, type, where] {
      if (Object* o = ContentReader(*ctx).ResolveReference(j, *type, where)) field.set(o);
    });
    return;
  }
  if (j.is_object() && j.contains("asset")) {
    if (Object* o = LoadAssetReference(j, want, where)) field.set(o);
    return;
  }
  ctx_.Error(where, "expected {\"ref\": ..}, {\"asset\": ..} or null, got " + j.dump());
}

// Finds the object at the path, then picks what to return: the component named by "component",
// else a component of the wanted type if the field holds components, else the object itself. So a
// field for some component type needs only {"ref": "Child"}. Gives null after logging when any
// step fails. The caller must have checked that the key "ref" is present, since operator[] on a
// const JSON object does not handle a missing key.
Object* ContentReader::ResolveReference(const json& ref, const TypeInfo& want,
                                        const std::string& where) {
  const json& pathJson = ref["ref"];
  if (!pathJson.is_string()) {
    ctx_.Error(where, "\"ref\" must be a path string like \"Child/Leaf\"");
    return nullptr;
  }
  std::string path = pathJson.get<std::string>();
  const TypeInfo* component = nullptr;
  if (auto c = ref.find("component"); c != ref.end()) {
    component = c->is_string() ? TypeRegistry::Find(c->get<std::string>()) : nullptr;
    if (!component || !component->IsA(Component::StaticType())) {
      ctx_.Error(where, "unknown component type " + c->dump() + " in a reference");
      return nullptr;
    }
  } else if (want.IsA(Component::StaticType())) {
    component = &want;
  }
  GameObject* go = ctx_.FindObject(path);
  if (!go) {
    ctx_.Error(where, "unresolved reference: no object at '" + path + "'");
    return nullptr;
  }
  Object* target = go;
  if (component) {
    target = go->GetComponent(*component);
    if (!target) {
      ctx_.Error(where, "unresolved reference: '" + path + "' has no " + component->name);
      return nullptr;
    }
  }
  // Needed because "component" can name a type that exists on the object but that the field cannot
  // hold.
  if (!target->GetType().IsA(want)) {
    ctx_.Error(where, "the reference '" + path + "' is a " + target->GetType().name +
                          ", the field needs a " + want.name);
    return nullptr;
  }
  return target;
}

// Loads the asset as "kind", or as the field's own type when no kind is given. A kind matters when
// the field's type is broader than the asset to be loaded. With "sprite" the path is that of an
// atlas and the result is the named sprite in it. Returns null after logging when something does
// not resolve.
Object* ContentReader::LoadAssetReference(const json& ref, const TypeInfo& want,
                                          const std::string& where) {
  auto pathIt = ref.find("asset");
  if (pathIt == ref.end() || !pathIt->is_string()) {
    ctx_.Error(where, "\"asset\" must be a resource path string");
    return nullptr;
  }
  std::string path = pathIt->get<std::string>();
  const TypeInfo* kind = &want;
  if (auto k = ref.find("kind"); k != ref.end()) {
    kind = k->is_string() ? TypeRegistry::Find(k->get<std::string>()) : nullptr;
    if (!kind) {
      ctx_.Error(where, "unknown asset kind " + k->dump());
      return nullptr;
    }
  }
  Object* asset = nullptr;
  if (auto s = ref.find("sprite"); s != ref.end()) {
    if (!s->is_string()) {
      ctx_.Error(where, "\"sprite\" must be the name of a sprite in the atlas");
      return nullptr;
    }
    // The atlas is loaded by its own type, so "kind" plays no part in this load, though an unknown
    // kind has already been refused above.
    auto* atlas = Resources::Load<SpriteAtlas>(path);
    if (!atlas) {
      ctx_.Error(where, "unresolved asset: no sprite atlas at '" + path + "'");
      return nullptr;
    }
    asset = atlas->GetSprite(s->get<std::string>());
    if (!asset) {
      ctx_.Error(where, "unresolved asset: the atlas '" + path + "' has no sprite '" +
                            s->get<std::string>() + "'");
      return nullptr;
    }
  } else {
    asset = Resources::Load(path, *kind);
    if (!asset) {
      ctx_.Error(where, "unresolved asset: no " + kind->name + " at '" + path + "'");
      return nullptr;
    }
  }
  // Checked for both ways of loading: an atlas gives a sprite whatever the field wants, and "kind"
  // may name a type the field cannot hold.
  if (!asset->GetType().IsA(want)) {
    ctx_.Error(where, "the asset '" + path + "' is a " + asset->GetType().name +
                          ", the field needs a " + want.name);
    return nullptr;
  }
  return asset;
}

// Works in two stages. The method names are stored now, so the list has its calls in file order,
// and BindCall fills in target and argument later. Null and a list both replace the calls that
// were there; any other value leaves them.
void ContentReader::ReadEventList(const json& j, EventListBase& list, const std::string& where) {
  if (j.is_null()) {
    list.persistentCalls().clear();
    return;
  }
  if (!j.is_array()) {
    ctx_.Error(where, std::string("expected a list of calls, got ") + j.type_name());
    return;
  }
  list.persistentCalls().clear();
  for (size_t i = 0; i < j.size(); ++i) {
    const json& call = j[i];
    std::string at = where + "[" + std::to_string(i) + "]";
    // An entry without a target or method name is logged and left out, and the others are still
    // read.
    if (!call.is_object() || !call.contains("method") || !call["method"].is_string() ||
        !call.contains("target")) {
      ctx_.Error(at, "a call is {\"target\": {\"ref\": ..}, \"method\": \"Name\", \"arg\": ..}");
      continue;
    }
    for (auto it = call.begin(); it != call.end(); ++it)
      if (it.key() != "target" && it.key() != "method" && it.key() != "arg" &&
          it.key() != "argType")
        ctx_.Warning(at, "unknown key '" + it.key() + "' in a call");
    PersistentCall pc;
    pc.method = call["method"].get<std::string>();
    // The position in the list, not in the file: if entry 0 is skipped, entry 1 gets index 0 while
    // its messages still say "[1]". An index also stays good when later additions make the list
    // move its elements.
    size_t index = list.persistentCalls().size();
    list.AddPersistentCall(std::move(pc));
    // Targets and object arguments may be objects of the template: bind once all exist.
    ContentContext* ctx = &ctx_;
    EventListBase* target = &list;
    ctx_.Defer(
        [ctx, call, target, index, at] { ContentReader(*ctx).BindCall(call, *target, index, at); });
  }
}

// Completes one stored call: the target first, as its type decides which methods exist, then the
// method, whose parameter decides how "arg" is read. Each problem is logged and ends the binding,
// and the argument is stored only after it has been read in full.
void ContentReader::BindCall(const json& call, EventListBase& list, size_t index,
                             const std::string& where) {
  // The list may have been cleared or refilled between the deferring and this step.
  if (index >= list.persistentCalls().size()) return;
  const json& targetJson = call["target"];
  Object* target = nullptr;
  if (targetJson.is_object() && targetJson.contains("ref")) {
    if (!ctx_.CanResolveReferences()) {
      ctx_.Error(where, "a {\"ref\": ..} only works inside a template or scene");
      return;
    }
    target = ResolveReference(targetJson, Object::StaticType(), where + ".target");
  } else if (targetJson.is_object() && targetJson.contains("asset")) {
    target = LoadAssetReference(targetJson, Object::StaticType(), where + ".target");
  } else {
    ctx_.Error(where, "the call's target must be {\"ref\": ..} or {\"asset\": ..}");
  }
  if (!target) return;
  PersistentCall& pc = list.persistentCalls()[index];
  pc.target = Ref<Object>(target);
  const MethodBinding* binding = target->GetType().FindMethod(pc.method);
  if (!binding) {
    ctx_.Error(where, "unresolved call: " + target->GetType().name + " has no method '" +
                          pc.method + "' callable by name");
    return;
  }

  std::string argType;
  if (auto t = call.find("argType"); t != call.end()) {
    if (!t->is_string()) {
      ctx_.Error(where, "\"argType\" must be a string");
      return;
    }
    argType = t->get<std::string>();
  }
  // Settled before "arg" is looked for, because a dynamic call takes no argument from the file.
  if (argType == "dynamic") {
    pc.mode = PersistentCall::Mode::Dynamic;
    return;
  }
  auto argIt = call.find("arg");
  if (argIt == call.end()) {
    if (!argType.empty()) {
      ctx_.Error(where, "\"argType\" is given but \"arg\" is missing");
      return;
    }
    pc.mode = PersistentCall::Mode::Void;
    if (binding->arg != ArgKind::None)
      ctx_.Error(where, pc.method + " takes a " + ArgKindName(binding->arg) +
                            " argument: give \"arg\" (or \"argType\": \"dynamic\")");
    return;
  }
  // The method's own parameter kind is the default, and "argType" can only confirm it. For example
  // "float" is found at position 2 of kArgTypes, and the cast result must equal the kind of the
  // bound method, otherwise the call is refused.
  ArgKind kind = binding->arg;
  if (!argType.empty()) {
    auto* end = std::end(kArgTypes);
    auto* found =
        std::find_if(std::begin(kArgTypes) + 1, end, [&](const char* n) { return argType == n; });
    if (found == end) {
      ctx_.Error(where, "unknown argType '" + argType +
                            "' (int, float, string, bool, Vector2, object, dynamic)");
      return;
    }
    kind = static_cast<ArgKind>(found - std::begin(kArgTypes));
    if (kind != binding->arg) {
      ctx_.Error(where, "argType '" + argType + "' does not match " + pc.method + "(" +
                            ArgKindName(binding->arg) + ")");
      return;
    }
  }
  if (kind == ArgKind::None) {
    ctx_.Error(where, pc.method + " takes no argument, but \"arg\" is given");
    return;
  }
  const json& a = *argIt;
  std::string error;
  MethodArg value;
  // A case may assign `value` even when reading failed; the check of `ok` after the switch returns
  // before that reaches the call.
  bool ok = true;
  switch (kind) {
    case ArgKind::Int: {
      int v = 0;
      ok = ReadInteger(a, v, error);
      value = v;
      break;
    }
    case ArgKind::Float: {
      double v = 0;
      ok = content_values::ReadNumber(a, v, error);
      value = static_cast<float>(v);
      break;
    }
    case ArgKind::String:
      ok = a.is_string();
      if (ok)
        value = a.get<std::string>();
      else
        error = "expected a string argument, got " + a.dump();
      break;
    case ArgKind::Bool:
      ok = a.is_boolean();
      if (ok)
        value = a.get<bool>();
      else
        error = "expected true or false, got " + a.dump();
      break;
    case ArgKind::Vector2: {
      Vector2 v;
      ok = content_values::Read(a, v, error);
      value = v;
      break;
    }
    // Null is a valid argument and gives an empty token. A reference or asset that does not
    // resolve has logged its own error and also ends as an empty token, so `ok` turns false only
    // for a value of the wrong form.
    case ArgKind::Object: {
      Object* o = nullptr;
      if (a.is_object() && a.contains("ref"))
        o = ResolveReference(a, Object::StaticType(), where + ".arg");
      else if (a.is_object() && a.contains("asset"))
        o = LoadAssetReference(a, Object::StaticType(), where + ".arg");
      else if (!a.is_null()) {
        ok = false;
        error = "an object argument is {\"ref\": ..}, {\"asset\": ..} or null";
      }
      value = ObjectArg{o ? o->token() : nullptr};
      break;
    }
    // Already handled before the switch.
    case ArgKind::None:
      break;
  }
  if (!ok) {
    ctx_.Error(where + ".arg", error);
    return;
  }
  pc.mode = PersistentCall::Mode::Fixed;
  pc.argument = std::move(value);
}

}  // namespace engine
