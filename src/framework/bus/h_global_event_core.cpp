/*
 * Keeps the keyed registrations, the index counter and the any-event in one per-world state shared
 * by the static methods. Register hands out the index that UnRegister needs together with the same
 * key, and CallEvent runs the key's lists before the any-event.
 */
#include "framework/bus/h_global_event_core.h"

#include <utility>
#include <vector>

#include "framework/core/world_local.h"

namespace {
struct GlobalEvents {
  std::map<std::string, HGlobalEventCore::Registrations> callBackCache;
  int index = 0;
  engine::Event<void(const std::string&)> callAnyEvent;
};
GlobalEvents& State() { return framework::WorldLocal<GlobalEvents>(); }
}  // namespace

int HGlobalEventCore::Register(const std::string& eventKey, std::shared_ptr<engine::EventList<>> callBack) {
  auto& s = State();
  // Counting up first makes the first index 1, which leaves 0, an item's default, unused.
  int index = ++s.index;
  s.callBackCache[eventKey].emplace(index, std::move(callBack));
  return index;
}

void HGlobalEventCore::UnRegister(const std::string& eventKey, int index) {
  auto& cache = State().callBackCache;
  auto it = cache.find(eventKey);
  if (it != cache.end()) it->second.erase(index);
}

void HGlobalEventCore::CallEvent(const std::string& eventKey) {
  auto& s = State();
  auto it = s.callBackCache.find(eventKey);
  if (it != s.callBackCache.end() && !it->second.empty()) {
    // The copied shared pointers keep a list alive while it runs, even if its own listener
    // unregisters it.
    std::vector<std::pair<int, std::shared_ptr<engine::EventList<>>>> snapshot(it->second.begin(), it->second.end());
    for (auto& [index, list] : snapshot) {
      // Looked up afresh for each entry: if list 1 of 1, 2 and 3 unregisters 2, then 2 is skipped
      // and 3 still runs. A list added during the firing waits for the next one.
      auto now = State().callBackCache.find(eventKey);
      if (now == State().callBackCache.end() || !now->second.count(index)) continue;  // removed meanwhile
      if (list) list->Invoke();
    }
  }
  // Reached even when the key has no registrations.
  State().callAnyEvent.Invoke(eventKey);
}

engine::Event<void(const std::string&)>& HGlobalEventCore::callAnyEvent() { return State().callAnyEvent; }
const std::map<std::string, HGlobalEventCore::Registrations>& HGlobalEventCore::callBackCache() {
  return State().callBackCache;
}
int HGlobalEventCore::index() { return State().index; }
