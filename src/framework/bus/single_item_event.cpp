#include "framework/bus/single_item_event.h"

ENGINE_REGISTER(SingleItemEvent);

void SingleItemEvent::CallEvent(const std::string& key) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].key != key) continue;
    auto list = items[i].callBack;  // the vector may grow while the list runs
    if (list) list->Invoke();
  }
}

void SingleItemEvent::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("items", items);
}
