#include "run/presentation/h_color_event_item.h"

#include "run/presentation/color_controller.h"

namespace {
void PlayOnController(const std::string& key) {
  if (ColorController* controller = ColorController::Instance()) controller->PlayGroup(key);
}
}  // namespace

HColorEventItem::HColorEventItem(std::string key_)
    : key(std::move(key_)), callBack(std::make_shared<engine::EventList<>>()) {
  // The listener holds its own copy of the key, so the item may move in its list.
  callBack->AddListener([k = key] { PlayOnController(k); });
}

void HColorEventItem::Call() const { PlayOnController(key); }
