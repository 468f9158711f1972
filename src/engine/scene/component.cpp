/*
 * Forwards a component's name, tag, transform and messages to its game object, with fallbacks for
 * a component that has none, and carries out the removal of a single component.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/routine/routine_host.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(Component);

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
  // The result is a reference, so the fallback needs storage that outlives the call.
  static const std::string none;
  return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->CompareTag(t); }

// A component's name is its object's name.
void Component::set_name(std::string n) {
  // GameObject::set_name writes back through Object::set_name on each component; going through
  // this override there would recurse without end.
  if (gameObject_) gameObject_->set_name(std::move(n));
  else Object::set_name(std::move(n));
}

const std::string& Component::name() const {
  return gameObject_ ? gameObject_->name() : Object::name();
}

bool Component::isActiveAndEnabled() const {
  return gameObject_ && gameObject_->activeInHierarchy() && IsEnabledSelf() && !IsDestroyed();
}

void Component::SendMessage(std::string_view method, const MethodArg& arg,
                            SendMessageOptions options) const {
  if (gameObject_) gameObject_->SendMessage(method, arg, options);
}

void Component::DestroyNow() {
  // The destroying mark also stops a second entry from within OnDisable or OnDestroy.
  if (IsDestroyed() || IsDestroying()) return;
  World& w = World::Current();
  // A transform may go only together with its object, as the object's own code uses transform_
  // without a null check.
  if (gameObject_ && static_cast<Component*>(gameObject_->transform()) == this &&
      !gameObject_->IsDestroying()) {
    Log::Error("Destroying the transform component is not permitted. Destroy the GameObject "
               "instead.", this);
    return;
  }
  MarkDestroying();
  w.DisableComponent(*this);
  // A component that never awoke gets no OnDestroy.
  if (awoken_) World::SafeCall(this, "OnDestroy", [this] { OnDestroy(); });
  if (auto* host = dynamic_cast<RoutineHost*>(this)) host->StopAllCoroutines();
  w.CancelInvokes(*this, nullptr);
  w.ForgetComponent(*this);
  MarkDestroyed();
  // While the whole object is being destroyed its list stays untouched, because
  // GameObject::DestroyNow is walking it by index.
  if (gameObject_ && !gameObject_->IsDestroying()) {
    auto& list = gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() == this) {
        // Ownership is taken out before the erase, which would otherwise delete this object while
        // its method still runs.
        std::unique_ptr<Component> self = std::move(*it);
        list.erase(it);
        w.Graveyard(std::move(self));
        break;
      }
    }
  }
}

}  // namespace engine
