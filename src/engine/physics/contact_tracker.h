#pragma once
#include <compare>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/step_scene.h"

namespace engine {

class Collider;

enum class PairPhase { Enter, Stay, Exit };

// Two colliders that touch, remembered from step to step.
struct TrackedPair {
  Ref<Collider> a, b;
  BodyContact touch;  // solid contacts only; a and b inside are the pair's own colliders
};

struct PairEvent {
  PairPhase phase;
  TrackedPair pair;
};

// Turns each step's set of touching pairs into enter / stay / exit events. Pairs are keyed by
// the colliders' instance ids, so events come out in a fixed order. The lists keep their room
// from step to step, so a steady step allocates nothing.
class ContactTracker {
 public:
  struct Key {
    int first = 0, second = 0;
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  static Key KeyOf(const Collider& a, const Collider& b);

  // `current` holds this step's pairs (the first of a key counts; the list is left empty); the
  // step's events are written into `events`. A pair that is gone but `hold` says to keep (a
  // sleeping body lying on something) stays without an event.
  void Update(std::vector<TrackedPair>& current, std::vector<PairEvent>& events,
              const std::function<bool(const TrackedPair&)>& hold = {});
  // Takes out every pair with `c` and appends their exits to `exits`.
  void Remove(const Collider& c, std::vector<PairEvent>& exits);
  bool Has(const Collider& a, const Collider& b) const;
  void Clear() { pairs_.clear(); }
  size_t size() const { return pairs_.size(); }

 private:
  struct Entry {
    Key key;
    size_t order = 0;  // place in the step's list, so the first of a key wins
    TrackedPair pair;
  };
  // Whether the sorted entries [first, last) hold the key.
  static bool Holds(const Entry* first, const Entry* last, Key key);

  std::vector<Entry> pairs_;  // sorted by key, one per key
  std::vector<Entry> next_;   // the step being read
};

}  // namespace engine
