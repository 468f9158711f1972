/*
 * Turns the loosely typed argument array of a notification into a checked HpBarMessage. Argument 0
 * is read as the name and argument 1 goes through ObjectIn, which reduces the accepted pointer and
 * Ref types to a GameObject. A failure at either step is logged and gives nullopt, so a returned
 * message had a live target when it was read.
 */
#include "ui/overlays/hp_bar_message.h"

#include <any>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "framework/core/dbg_manager.h"

namespace overlays {
namespace {

engine::GameObject* ObjectIn(const std::any& value) {
  // any_cast matches the exact stored type, so a component has to be stored as Component* or
  // Transform*; a pointer to a more derived class falls through to null.
  if (auto* go = std::any_cast<engine::GameObject*>(&value)) return *go;
  if (auto* ref = std::any_cast<engine::Ref<engine::GameObject>>(&value)) return ref->get();
  if (auto* t = std::any_cast<engine::Transform*>(&value)) return *t ? (*t)->gameObject() : nullptr;
  if (auto* c = std::any_cast<engine::Component*>(&value)) return *c ? (*c)->gameObject() : nullptr;
  return nullptr;
}

}  // namespace

std::optional<HpBarMessage> ReadHpBarMessage(
    const std::shared_ptr<MVC::Interfaces::INotification>& notification, const std::string& what) {
  const auto* args = notification ? notification->Parameter().get() : nullptr;
  if (!args || args->size() < 2) {
    DbgManager::LogError(what + ": expected [widget name, target object]");
    return std::nullopt;
  }
  HpBarMessage message;
  if (auto* name = std::any_cast<std::string>(&(*args)[0]))
    message.widgetName = *name;
  else if (auto* text = std::any_cast<const char*>(&(*args)[0]); text && *text)
    message.widgetName = *text;
  else {
    DbgManager::LogError(what + ": the first argument is not a widget name");
    return std::nullopt;
  }
  message.target = ObjectIn((*args)[1]);
  if (!engine::IsAlive(message.target)) {
    DbgManager::LogError(what + ": the second argument is no live scene object");
    return std::nullopt;
  }
  return message;
}

}  // namespace overlays
