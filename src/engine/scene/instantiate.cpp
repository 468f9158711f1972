/*
 * Clones live objects in two passes. The first builds the new hierarchy and records in one map
 * which clone stands for which source object; the second pairs up serialised fields and copies
 * them, redirecting references through that map. Waking is suspended across both passes, and the
 * map is complete before the first reference is resolved. Plain objects skip the first pass and
 * are copied with an empty map.
 */
#include "engine/scene/instantiate.h"

#include <vector>

#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/gradient.h"
#include "engine/math/rect.h"
#include "engine/math/vector4.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

using Remap = std::unordered_map<const Object*, Object*>;

Object* Mapped(Object* o, const Remap& remap) {
  if (!o) return nullptr;
  auto it = remap.find(o);
  return it == remap.end() ? o : it->second;
}

struct Collector : FieldVisitor {
  std::vector<FieldRef> fields;
  void Visit(std::string_view, FieldRef f) override { fields.push_back(std::move(f)); }
};

void CopyField(const FieldRef& src, const FieldRef& dst, const Remap& remap);

void CopyRecord(const RecordField& src, const RecordField& dst, const Remap& remap) {
  Collector a, b;
  src.fields(a);
  dst.fields(b);
  for (size_t i = 0; i < a.fields.size() && i < b.fields.size(); ++i)
    CopyField(a.fields[i], b.fields[i], remap);
}

void CopyField(const FieldRef& src, const FieldRef& dst, const Remap& remap) {
  // Fields of different kinds are skipped, which also keeps std::get below from throwing.
  if (src.value.index() != dst.value.index()) return;
  std::visit(
      [&](auto&& s) {
        using T = std::decay_t<decltype(s)>;
        auto& d = std::get<T>(dst.value);
        if constexpr (std::is_pointer_v<T> && !std::is_same_v<T, EventListBase*>) {
          *d = *s;
        } else if constexpr (std::is_same_v<T, EventListBase*>) {
          // The destination may already hold calls of its own, and they would remain beside the
          // copied ones if the list were not emptied first.
          d->persistentCalls().clear();
          // Each call is taken by value because its target is rewritten; a reference would
          // retarget the source's own list.
          for (auto call : s->persistentCalls()) {
            call.target = Ref<Object>(Mapped(call.target.get(), remap));
            if (auto* arg = std::get_if<ObjectArg>(&call.argument); arg && arg->get())
              call.argument = ObjectArg{Mapped(arg->get(), remap)->token()};
            d->AddPersistentCall(std::move(call));
          }
        } else if constexpr (std::is_same_v<T, EnumField>) {
          d.set(s.get());
        } else if constexpr (std::is_same_v<T, ObjectField>) {
          d.set(Mapped(s.get(), remap));
        } else if constexpr (std::is_same_v<T, ListField>) {
          size_t n = s.size();
          // Sized first so that every d.at(i) below has an element to write to.
          d.resize(n);
          for (size_t i = 0; i < n; ++i) CopyField(s.at(i), d.at(i), remap);
        } else if constexpr (std::is_same_v<T, MapField>) {
          // Drops keys that only the destination has.
          d.clear();
          for (auto& k : s.keys()) CopyField(s.at(k), d.at(k), remap);
        } else if constexpr (std::is_same_v<T, RecordField>) {
          CopyRecord(s, d, remap);
        }
      },
      src.value);
}

// Builds the clone's objects (no fields yet) and records the pairs.
GameObject* CloneStructure(GameObject* src, Transform* parent, Scene* scene, Remap& remap,
                           std::vector<std::pair<Component*, Component*>>& pairs) {
  World& w = World::Current();
  GameObject* go = w.CreateGameObject(src->name(), scene);
  if (!go) return nullptr;
  go->set_layer(src->layer());
  go->set_tag(src->tag());
  remap[src] = go;
  // Inactive clones stay asleep until activated, like their source.
  if (!src->activeSelf()) go->SetActive(false);
  if (parent) go->transform()->SetParent(parent, false);
  for (auto& c : src->components()) {
    if (c->IsDestroyed()) continue;
    Component* nc = go->AddComponent(c->GetType());
    if (!nc) continue;
    remap[c.get()] = nc;
    pairs.emplace_back(c.get(), nc);
  }
  for (Transform* child : src->transform()->children()) {
    if (child->IsDestroyed()) continue;
    CloneStructure(child->gameObject(), go->transform(), scene, remap, pairs);
  }
  return go;
}

}  // namespace

void CopyFields(Object& from, Object& to, const Remap& remap) {
  // The two lists are matched by position, not by name, so both objects must report the same
  // fields in the same order; surplus entries on either side are ignored.
  Collector a, b;
  from.Fields(a);
  to.Fields(b);
  for (size_t i = 0; i < a.fields.size() && i < b.fields.size(); ++i)
    CopyField(a.fields[i], b.fields[i], remap);
}

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!IsAlive(original)) {
    Log::Error("Instantiate: the object to clone is null or destroyed");
    return nullptr;
  }
  World& w = World::Current();
  Remap remap;
  std::vector<std::pair<Component*, Component*>> pairs;
  // Components added below must not wake while their fields still hold defaults. A failed clone
  // still reaches ResumeAwake.
  w.SuspendAwake();
  GameObject* clone = CloneStructure(original, nullptr, w.activeScene(), remap, pairs);
  if (clone) {
    for (auto& [src, dst] : pairs) CopyFields(*src, *dst, remap);
    clone->set_name(original->name() + "(Clone)");
    // Done after the copy, because SetParent reads the local values. With a source at local
    // (1,0,0) and an unrotated, unscaled parent at (5,0,0), the clone ends at world (6,0,0), or at
    // (1,0,0) when worldPositionStays is true.
    if (parent) clone->transform()->SetParent(parent, worldPositionStays);
  }
  w.ResumeAwake();
  return clone;
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  GameObject* go = Instantiate(original, parent, false);
  // Applied after parenting and in world space, so the parent does not offset it.
  if (go) go->transform()->SetPositionAndRotation(position, rotation);
  return go;
}

Component* InstantiateComponent(Component* original, Transform* parent, bool worldPositionStays) {
  if (!IsAlive(original)) return nullptr;
  GameObject* src = original->gameObject();
  GameObject* clone = Instantiate(src, parent, worldPositionStays);
  if (!clone) return nullptr;
  // Same index among the same-typed components of the root.
  int index = 0;
  for (auto& c : src->components()) {
    if (c.get() == original) break;
    if (&c->GetType() == &original->GetType()) ++index;
  }
  // The type test runs first, so index drops only on a match: for the second of two such
  // components it is 1, the first match lowers it to 0 and the second is returned.
  for (auto& c : clone->components())
    if (&c->GetType() == &original->GetType() && index-- == 0) return c.get();
  return nullptr;
}

Object* InstantiateObject(Object* original) {
  if (!IsAlive(original)) return nullptr;
  if (auto* go = dynamic_cast<GameObject*>(original)) return Instantiate(go);
  if (auto* c = dynamic_cast<Component*>(original)) return InstantiateComponent(c);
  const TypeInfo& type = original->GetType();
  if (type.IsAbstract()) {
    Log::Error("Instantiate: type '" + type.name + "' cannot be created");
    return nullptr;
  }
  auto obj = type.create();
  // With an empty map every reference is kept, so the copy shares the objects the original points
  // to.
  CopyFields(*original, *obj, {});
  obj->set_name(original->name() + "(Clone)");
  return World::Current().Adopt(std::move(obj));
}

}  // namespace engine
