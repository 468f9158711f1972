#include "ui/controls/common_event.h"

ENGINE_REGISTER(CommonEvent);

void CommonEvent::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("EventItems", EventItems);
}

void CommonEvent::CallEvent(const std::string& key) {
  // By index: a raised event may add items.
  for (std::size_t i = 0; i < EventItems.size(); ++i)
    if (EventItems[i].key == key) EventItems[i].Event.Invoke();
}
