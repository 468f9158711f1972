#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/events/event_interfaces.h"

namespace engine {

// Sends events to the handler components of an object. Handlers are collected before the
// first call, so handlers added or removed by a handler take effect from the next event.
// Click-through: to pass an event to what lies below the top object, take the further
// entries of EventSystem::RaycastAll and Execute on their objects.
class ExecuteEvents {
 public:
  // Calls fn(handler, data) (a member function pointer or a callable) on each active handler H of `target`; true when there was one.
  template <class H, class D, class F>
    requires std::is_invocable_v<F&, H&, D&>
  static bool Execute(GameObject* target, D& data, F&& fn) {
    std::vector<Ref<Component>> handlers = Handlers<H>(target);
    for (auto& ref : handlers) {
      Component* c = ref.get();
      if (!c) continue;
      H* h = dynamic_cast<H*>(c);
      World::SafeCall(c, "UI event", [&] { std::invoke(fn, *h, data); });
    }
    return !handlers.empty();
  }
  // Executes on the first object from `root` upwards that has a handler; returns it.
  template <class H, class D, class Fn>
  static GameObject* ExecuteHierarchy(GameObject* root, D& data, Fn fn) {
    for (GameObject* go = root; go; go = Parent(go))
      if (Execute<H>(go, data, fn)) return go;
    return nullptr;
  }

  // The first object from `root` upwards that has an active handler H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* go = root; go; go = Parent(go))
      if (CanHandleEvent<H>(go)) return go;
    return nullptr;
  }

  template <class H>
  static bool CanHandleEvent(GameObject* go) {
    return !Handlers<H>(go).empty();
  }

  static bool ShouldSendToComponent(const Component* c) {
    return c && !c->IsDestroyed() && c->isActiveAndEnabled();
  }

 private:
  static GameObject* Parent(GameObject* go) {
    Transform* p = go->transform()->parent();
    return p ? p->gameObject() : nullptr;
  }
  template <class H>
  static std::vector<Ref<Component>> Handlers(GameObject* go) {
    std::vector<Ref<Component>> out;
    if (!IsAlive(go) || !go->activeInHierarchy()) return out;
    for (auto& c : go->components())
      if (dynamic_cast<H*>(c.get()) && ShouldSendToComponent(c.get())) out.emplace_back(c.get());
    return out;
  }
};

}  // namespace engine
