#pragma once
#include <memory>
#include <string>

#include "engine/core/event_list.h"
#include "engine/core/fields.h"

// A keyed event list and the index its global registration returned. The list is shared with
// the registry while registered, so it lives as long as anyone can fire it; copying an item
// copies its list.
struct HGlobalEventItem {
  std::string key;
  std::shared_ptr<engine::EventList<>> callBack = std::make_shared<engine::EventList<>>();
  int callBackIndex = 0;

  HGlobalEventItem() = default;
  HGlobalEventItem(std::string key_, engine::EventList<> list)
      : key(std::move(key_)), callBack(std::make_shared<engine::EventList<>>(std::move(list))) {}
  HGlobalEventItem(const HGlobalEventItem& o)
      : key(o.key), callBack(std::make_shared<engine::EventList<>>(*o.callBack)), callBackIndex(o.callBackIndex) {}
  HGlobalEventItem& operator=(const HGlobalEventItem& o) {
    if (this != &o) {
      key = o.key;
      callBack = std::make_shared<engine::EventList<>>(*o.callBack);
      callBackIndex = o.callBackIndex;
    }
    return *this;
  }
  HGlobalEventItem(HGlobalEventItem&&) = default;
  HGlobalEventItem& operator=(HGlobalEventItem&&) = default;

  void Call() {
    if (auto list = callBack) list->Invoke();
  }
  void Fields(engine::FieldVisitor& v) {
    v("key", key);
    v("callBack", *callBack);
    v("callBackIndex", callBackIndex);
  }
};
