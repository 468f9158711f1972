#pragma once
#include <memory>
#include <optional>
#include <string>

#include "framework/bus/mvc_interfaces.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace overlays {

// The argument array of "AddM" and "ClearM": [0] the widget's object name, [1] the target
// scene object (a GameObject*, a Ref<GameObject> or any component of it).
struct HpBarMessage {
  std::string widgetName;
  engine::GameObject* target = nullptr;
};

// None (after a logged error naming `what`) when the array is missing or malformed.
std::optional<HpBarMessage> ReadHpBarMessage(
    const std::shared_ptr<MVC::Interfaces::INotification>& notification, const std::string& what);

}  // namespace overlays
