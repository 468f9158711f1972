#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <utility>

#include "engine/physics/collider.h"

namespace engine {

ContactTracker::Key ContactTracker::KeyOf(const Collider& a, const Collider& b) {
  int x = a.GetInstanceID(), y = b.GetInstanceID();
  return {std::min(x, y), std::max(x, y)};
}

std::vector<PairEvent> ContactTracker::Update(
    std::vector<TrackedPair> current, const std::function<bool(const TrackedPair&)>& hold) {
  std::map<Key, TrackedPair> next;
  for (TrackedPair& p : current) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) continue;
    next.emplace(KeyOf(*a, *b), std::move(p));
  }
  // Exits first, so leaving one volume for the next reads in order.
  std::vector<PairEvent> events;
  std::vector<std::pair<Key, TrackedPair>> held;
  for (auto& [key, old] : pairs_) {
    if (next.count(key)) continue;
    if (old.a && old.b && hold && hold(old)) held.emplace_back(key, old);
    else events.push_back({PairPhase::Exit, old});
  }
  for (auto& [key, pair] : next)
    events.push_back({pairs_.count(key) ? PairPhase::Stay : PairPhase::Enter, pair});
  for (auto& [key, pair] : held) next.emplace(key, std::move(pair));
  pairs_ = std::move(next);
  return events;
}

std::vector<PairEvent> ContactTracker::Remove(const Collider& c) {
  std::vector<PairEvent> events;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.a.get() == &c || it->second.b.get() == &c) {
      events.push_back({PairPhase::Exit, std::move(it->second)});
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  return events;
}

bool ContactTracker::Has(const Collider& a, const Collider& b) const {
  return pairs_.count(KeyOf(a, b)) != 0;
}

}  // namespace engine
