/*
 * Compares the pairs touching in this step with those remembered from the last one and reports the
 * difference as events. Update builds a sorted list without duplicates in next_, looks up keys
 * between it and pairs_ in both directions, then swaps the two. Remove takes pairs out between
 * updates without disturbing the key order that the lookups depend on.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <utility>

#include "engine/physics/collider.h"

namespace engine {
namespace {

template <class E>
bool ByKeyThenOrder(const E& x, const E& y) {
  return x.key != y.key ? x.key < y.key : x.order < y.order;
}

}  // namespace

// The smaller id goes first, so ids (7, 3) and (3, 7) both give {3, 7} and a pair matches
// whichever way round it was reported.
ContactTracker::Key ContactTracker::KeyOf(const Collider& a, const Collider& b) {
  int x = a.GetInstanceID(), y = b.GetInstanceID();
  return {std::min(x, y), std::max(x, y)};
}

// Binary search: the range must be sorted by key. An empty range gives false.
bool ContactTracker::Holds(const Entry* first, const Entry* last, Key key) {
  const Entry* at =
      std::lower_bound(first, last, key, [](const Entry& e, const Key& k) { return e.key < k; });
  return at != last && at->key == key;
}

void ContactTracker::Update(std::vector<TrackedPair>& current, std::vector<PairEvent>& events,
                            const std::function<bool(const TrackedPair&)>& hold) {
  events.clear();
  next_.clear();
  for (TrackedPair& p : current) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) continue;
    next_.push_back({KeyOf(*a, *b), next_.size(), std::move(p)});
  }
  current.clear();
  // std::sort does not keep equal keys in order, so the list position breaks ties and unique then
  // keeps the earliest.
  std::sort(next_.begin(), next_.end(), ByKeyThenOrder<Entry>);
  next_.erase(std::unique(next_.begin(), next_.end(),
                          [](const Entry& x, const Entry& y) { return x.key == y.key; }),
              next_.end());
  const size_t stepped = next_.size();
  // Exits first, so leaving one volume for the next reads in order.
  for (Entry& old : pairs_) {
    // Only the first `stepped` entries are searched, as held pairs are being appended behind them.
    if (Holds(next_.data(), next_.data() + stepped, old.key)) continue;
    // A pair that lost a collider is not offered to hold; it exits, and that side's reference is
    // empty.
    if (old.pair.a && old.pair.b && hold && hold(old.pair))
      next_.push_back(std::move(old));
    else
      events.push_back({PairPhase::Exit, std::move(old.pair)});
  }
  for (size_t i = 0; i < stepped; ++i)
    events.push_back(
        {Holds(pairs_.data(), pairs_.data() + pairs_.size(), next_[i].key) ? PairPhase::Stay
                                                                             : PairPhase::Enter,
         next_[i].pair});
  // The held pairs were appended in key order after the step's own; no key is in both.
  if (stepped < next_.size())
    std::inplace_merge(next_.begin(), next_.begin() + static_cast<std::ptrdiff_t>(stepped),
                       next_.end(), [](const Entry& x, const Entry& y) { return x.key < y.key; });
  pairs_.swap(next_);
}

void ContactTracker::Remove(const Collider& c, std::vector<PairEvent>& exits) {
  std::erase_if(pairs_, [&](Entry& e) {
    if (e.pair.a.get() != &c && e.pair.b.get() != &c) return false;
    exits.push_back({PairPhase::Exit, std::move(e.pair)});
    return true;
  });
}

bool ContactTracker::Has(const Collider& a, const Collider& b) const {
  return Holds(pairs_.data(), pairs_.data() + pairs_.size(), KeyOf(a, b));
}

}  // namespace engine
