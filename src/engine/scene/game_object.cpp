/*
 * Implements scene objects: their component list, active state, messages, lookups and destruction.
 * Every object has one transform, which links it to its parent and children, and the recursive
 * operations follow those links. Activation, waking and disabling go through the World, whose
 * callbacks may change the object in mid-operation, so the loops here use indexes, snapshots or
 * repeated checks of the state.
 */
#include "engine/scene/game_object.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/routine/routine_host.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(GameObject);

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

void GameObject::RegisterMethods(MethodTable& t) { t.Add("SetActive", &GameObject::SetActive); }

void GameObject::set_name(std::string name) {
  // Components keep a copy of the name. It is moved only in the last call, so each of them gets
  // the full string.
  for (auto& c : components_) c->Object::set_name(name);
  Object::set_name(std::move(name));
}

GameObject* GameObject::New(std::string name) {
  World& w = World::Current();
  return w.CreateGameObject(std::move(name), w.activeScene());
}

void GameObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  // Inactive children are included.
  for (Transform* c : transform_->children()) c->gameObject()->SetLayerRecursively(layer);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (IsDestroyed()) return nullptr;
  // This check is also what makes the static_casts further down valid.
  if (type.IsAbstract() || !type.IsA(Component::StaticType())) {
    Log::Error("AddComponent: '" + type.name + "' is not a concrete component type", this);
    return nullptr;
  }
  if (type.IsA(Transform::StaticType())) {
    // An object keeps exactly one transform: asking for the type it already has returns the
    // present one, and another transform type replaces it.
    if (&transform_->GetType() == &type) return transform_;
    auto obj = type.create();
    std::unique_ptr<Transform> t(static_cast<Transform*>(obj.release()));
    ReplaceTransform(std::move(t));
    return transform_;
  }
  auto obj = type.create();
  std::unique_ptr<Component> c(static_cast<Component*>(obj.release()));
  Component* raw = c.get();
  // Owner and name are set before OnComponentAdded, so code reached from there sees a component
  // that is already attached.
  raw->gameObject_ = this;
  raw->Object::set_name(name());
  components_.push_back(std::move(c));
  World::Current().OnComponentAdded(*raw);
  return raw;
}

// Puts the new transform in the old one's slot, so the order of the components stays the same.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Transform* old = transform_;
  Transform* raw = t.get();
  raw->gameObject_ = this;
  raw->Object::set_name(name());
  raw->AdoptFrom(*old);
  for (auto& c : components_) {
    if (c.get() == old) {
      std::unique_ptr<Component> gone = std::move(c);
      c = std::move(t);
      World::Current().ForgetComponent(*gone);
      // The old transform is detached from its relatives, so it no longer refers to a hierarchy
      // that now belongs to its successor.
      static_cast<Transform*>(gone.get())->children_.clear();
      static_cast<Transform*>(gone.get())->parent_ = nullptr;
      gone->MarkDestroyed();
      World::Current().Graveyard(std::move(gone));
      break;
    }
  }
  transform_ = raw;
  World::Current().OnComponentAdded(*raw);
}

// Returns the first match in list order. IsA also accepts derived types, so asking for a base type
// finds any of its subclasses.
Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (!c->IsDestroyed() && c->GetType().IsA(type)) return c.get();
  return nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  const TypeInfo* t = TypeRegistry::Find(typeName);
  return t ? GetComponent(*t) : nullptr;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || IsDestroyed()) return;
  // The object's own flag is stored even under an inactive parent; the update below then finds no
  // effective change and returns.
  activeSelf_ = value;
  bool parentActive = true;
  if (transform_->parent()) {
    parentActive = transform_->parent()->gameObject()->activeInHierarchy();
  } else {
    // A root has no parent to ask, so it counts as active only inside a scene that isn't template
    // space.
    parentActive = scene_ && !scene_->isTemplateSpace();
  }
  UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // No change here means none below. If a parent turns on but this child's own flag is off, both
  // values are false and its subtree is left alone.
  if (now == activeInHierarchy_) return;
  World& w = World::Current();
  activeInHierarchy_ = now;
  if (now) {
    // Two passes, so that all components are awake before the first OnEnable. Indexes are used
    // because a callback may add components and reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->IsDestroyed() && !c->HasAwoken()) w.WakeComponent(*c);
      if (!activeInHierarchy_) return;  // a callback deactivated the object again
    }
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->IsDestroyed() && c->IsEnabledSelf()) w.EnableComponent(*c);
      // The nested deactivation has already dealt with the children, so carrying on would undo its
      // work.
      if (!activeInHierarchy_) return;
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      w.DisableComponent(*c);
      // Routines stop when the object goes inactive, whereas merely disabling a behaviour through
      // set_enabled doesn't stop them here.
      if (auto* host = dynamic_cast<RoutineHost*>(c)) host->StopAllCoroutines();
    }
  }
  // Callbacks may reparent or destroy children: walk a snapshot. The walk recurses, so the
  // snapshots come from a pool and taking a pooled object in and out allocates none.
  thread_local std::vector<std::vector<Transform*>> spare;
  std::vector<Transform*> kids;
  if (!spare.empty()) {
    kids = std::move(spare.back());
    spare.pop_back();
  }
  // assign reuses the capacity of the pooled vector. Each recursion level holds its own, so a
  // nested walk can't overwrite this one.
  kids.assign(transform_->children().begin(), transform_->children().end());
  for (Transform* child : kids)
    if (IsAlive(child)) child->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
  kids.clear();
  spare.push_back(std::move(kids));
}

// Calls the method on each component whose type has it and returns the number of calls, which the
// public senders use to detect a missing receiver. Neither the active state nor the enabled flag
// is checked here.
int GameObject::CallSendMessage(std::string_view method, const MethodArg& arg) {
  int calls = 0;
  // References are collected first because a called method may add or destroy components; those
  // that have gone by their turn are skipped.
  std::vector<Ref<Component>> targets;
  for (auto& c : components_) targets.emplace_back(c.get());
  for (auto& ref : targets) {
    Component* c = ref.get();
    if (!c) continue;
    if (const MethodBinding* m = c->GetType().FindMethod(method)) {
      ++calls;
      m->call(*c, arg);
    }
  }
  return calls;
}

void GameObject::SendMessage(std::string_view method, const MethodArg& arg,
                             SendMessageOptions options) {
  if (CallSendMessage(method, arg) == 0 && options == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessage " + std::string(method) + " has no receiver!", this);
}

void GameObject::SendMessageUpwards(std::string_view method, const MethodArg& arg,
                                    SendMessageOptions options) {
  int calls = 0;
  // Inactive ancestors are passed over without ending the climb.
  for (Transform* t = transform_; t; t = t->parent())
    if (t->gameObject()->activeInHierarchy()) calls += t->gameObject()->CallSendMessage(method, arg);
  if (calls == 0 && options == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessage " + std::string(method) + " has no receiver!", this);
}

void GameObject::BroadcastMessage(std::string_view method, const MethodArg& arg,
                                  SendMessageOptions options) {
  int calls = 0;
  std::function<void(GameObject*)> walk = [&](GameObject* go) {
    // Unlike the upward send, an inactive object ends the walk for its whole branch.
    if (!go->activeInHierarchy()) return;
    calls += go->CallSendMessage(method, arg);
    // Copied, since receivers may change the list of children.
    std::vector<Transform*> kids = go->transform()->children();
    for (Transform* k : kids)
      if (IsAlive(k)) walk(k->gameObject());
  };
  walk(this);
  if (calls == 0 && options == SendMessageOptions::RequireReceiver)
    Log::Error("BroadcastMessage " + std::string(method) + " has no receiver!", this);
}

namespace {
// Splits at slashes and drops empty parts: "/A//B" gives "A" and "B", and "/" gives nothing. The
// parts are views into the argument, so its text must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}
}  // namespace

// With a slash the argument is a path that starts at a root object; without one it is a name
// looked up among all the objects that ForEachGameObject visits. Thus "/A" matches only a root,
// while "A" isn't tied to any level.
GameObject* GameObject::Find(std::string_view nameOrPath) {
  World& w = World::Current();
  if (nameOrPath.find('/') != std::string_view::npos) {
    auto parts = SplitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    for (Scene* s : w.LoadedScenes()) {
      for (GameObject* root : s->GetRootGameObjects()) {
        if (root->IsDestroyed() || root->name() != parts[0]) continue;
        Transform* t = root->transform();
        // Part 0 matched the root, so the descent starts at part 1, taking the first child with
        // the right name at each level. A missing name makes t null and ends the loop.
        for (size_t i = 1; t && i < parts.size(); ++i) {
          Transform* next = nullptr;
          for (Transform* c : t->children())
            if (c->gameObject()->name() == parts[i]) {
              next = c;
              break;
            }
          t = next;
        }
        // If the target is missing or inactive, the search moves on to the next root of the same
        // name.
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
      }
    }
    return nullptr;
  }
  GameObject* found = nullptr;
  w.ForEachGameObject(
      [&](GameObject& go) {
        // The visitor can't end the iteration, so the test on found keeps the first match.
        if (!found && go.name() == nameOrPath) found = &go;
      },
      false);
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  World::Current().ForEachGameObject(
      [&](GameObject& go) {
        if (!found && go.CompareTag(tag)) found = &go;
      },
      false);
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  World::Current().ForEachGameObject(
      [&](GameObject& go) {
        if (go.CompareTag(tag)) out.push_back(&go);
      },
      false);
  return out;
}

// Tears down children, then components, then the links to parent and scene, and finally hands the
// object to the World. The order lets OnDestroy still reach the parent and the sibling components.
void GameObject::DestroyNow() {
  if (IsDestroyed() || IsDestroying()) return;
  MarkDestroying();
  World& w = World::Current();
  // Children first.
  std::vector<Transform*> kids = transform_->children();
  // The snapshot is walked from the last child to the first, with a check for children that an
  // earlier callback has already destroyed.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (IsAlive(*it)) w.DestroyImmediate((*it)->gameObject());
  // All components are disabled before the first OnDestroy runs.
  for (size_t i = 0; i < components_.size(); ++i) w.DisableComponent(*components_[i]);
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsDestroyed()) continue;
    c->MarkDestroying();
    if (c->HasAwoken()) World::SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    if (auto* host = dynamic_cast<RoutineHost*>(c)) host->StopAllCoroutines();
    w.CancelInvokes(*c, nullptr);
  }
  if (Transform* p = transform_->parent()) p->RemoveChild(transform_);
  transform_->parent_ = nullptr;
  if (scene_) scene_->RemoveRoot(this);
  // Marked only after all OnDestroy calls, because GetComponent skips destroyed components and
  // siblings would otherwise vanish from each other's lookups.
  for (auto& c : components_) {
    w.ForgetComponent(*c);
    c->MarkDestroyed();
  }
  MarkDestroyed();
  w.ReleaseGameObject(*this);
}

}  // namespace engine
