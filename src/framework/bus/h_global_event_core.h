#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/event_list.h"

// The world side's string-keyed events: listeners register an event list under a key and get
// an index to unregister with; anyone fires a key. Indexes run from 1 over all keys and are
// never reused. A firing walks a copy of the key's registrations and skips those removed
// meanwhile, so a listener may register or unregister under the key being fired.
class HGlobalEventCore {
 public:
  using Registrations = std::map<int, std::shared_ptr<engine::EventList<>>>;

  static int Register(const std::string& eventKey, std::shared_ptr<engine::EventList<>> callBack);
  // An unknown key or index changes nothing; the key's (possibly empty) map stays.
  static void UnRegister(const std::string& eventKey, int index);
  // The key's event lists in index order, then the any-event listeners with the key. A
  // listener's error reaches the caller.
  static void CallEvent(const std::string& eventKey);
  // Listeners of every fired key (main thread).
  static engine::Event<void(const std::string&)>& callAnyEvent();

  static const std::map<std::string, Registrations>& callBackCache();
  static int index();
};
