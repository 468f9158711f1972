/*
 * Keeps a sorted list of tweens and callbacks on one timeline and plays them as a single tween.
 * The building methods check that a change is allowed, adopt the tween and place it, updating the
 * raw duration as they go. During play, Apply turns eased progress into a timeline time and
 * settles loop changes, then DriveItems carries the items from the time last shown to the new one.
 * local_ and loop_ remember where the last Apply ended, so whatever rewinds the items must reset
 * them too.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

double ValidTime(float t, const char* what) {
  if (!std::isfinite(t) || t < 0.0f) {
    Log::Error(std::string("Sequence.") + what + " needs a finite time >= 0; using 0");
    return 0.0;
  }
  return t;
}

}  // namespace

// Once nested, this sequence's length has already been copied into the outer timeline, so a later
// change here would not reach it.
bool Sequence::CanChange(const char* what) const {
  const char* why = nullptr;
  if (!IsActive()) why = "it was killed";
  else if (HasStarted()) why = "it has already started";
  else if (IsInSequence()) why = "it is already inside another sequence";
  if (!why) return true;
  Log::Error(std::string("Sequence.") + what + " ignored: " + why);
  return false;
}

bool Sequence::CanAdd(const TweenPtr& tween, const char* what) {
  if (!CanChange(what)) return false;
  const char* why = nullptr;
  if (!tween) why = "the tween is null";
  else if (tween.get() == this) why = "a sequence cannot contain itself";
  else if (!tween->IsActive()) why = "the tween was killed";
  else if (tween->IsInSequence()) why = "the tween is already in a sequence";
  else if (tween->HasStarted()) why = "the tween has already started";
  if (!why) return true;
  Log::Error(std::string("Sequence.") + what + " ignored: " + why);
  return false;
}

// The settings are corrected before the length is measured, because the returned value fixes the
// item's end. A delay of 0.5 and a total duration of 2 take up 2.5 on the timeline.
double Sequence::Adopt(const TweenPtr& tween) {
  tween->nested_ = true;
  if (tween->speedBased_) {
    Log::Warning("A tween inside a sequence cannot be speed-based; its speed is used as duration");
    tween->speedBased_ = false;
  }
  if (tween->loops_ < 0) {
    Log::Error("A tween inside a sequence cannot loop forever; it plays once");
    tween->loops_ = 1;
  }
  return tween->delay_ + tween->TotalDuration();
}

void Sequence::Place(Item item, bool first) {
  lastPlaced_ = item.start;
  length_ = std::max(length_, item.end);
  SetRawDuration(length_);
  // upper_bound puts the item after those with an equal start, which keeps ties in the order they
  // were added. With `first` the search is skipped, so the item's start must not be later than any
  // existing one; callers pass 0.
  auto at = first ? items_.begin()
                  : std::upper_bound(items_.begin(), items_.end(), item.start,
                                     [](double t, const Item& i) { return t < i.start; });
  items_.insert(at, std::move(item));
}

// Leaves lastPlaced_ alone; both callers set it to 0 afterwards, Prepend by way of Place.
void Sequence::Shift(double by) {
  for (Item& i : items_) {
    i.start += by;
    i.end += by;
  }
  length_ += by;
  SetRawDuration(length_);
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
  if (CanAdd(tween, "Append")) {
    double start = length_;
    Place({start, start + Adopt(tween), tween, nullptr}, false);
  }
  return SelfSequence();
}

SequencePtr Sequence::Prepend(const TweenPtr& tween) {
  if (CanAdd(tween, "Prepend")) {
    double length = Adopt(tween);
    // Make room first, then fill it: prepending a 2 second tween to a single item at 0..3 moves
    // that item to 2..5, and the new one takes 0..2.
    Shift(length);
    Place({0.0, length, tween, nullptr}, true);
  }
  return SelfSequence();
}

SequencePtr Sequence::Join(const TweenPtr& tween) {
  if (CanAdd(tween, "Join")) {
    // After appending items at 0..2 and 2..3, a joined tween starts at 2. If it lasts 4, the
    // sequence grows to 6.
    double start = lastPlaced_;
    Place({start, start + Adopt(tween), tween, nullptr}, false);
  }
  return SelfSequence();
}

SequencePtr Sequence::Insert(float atTime, const TweenPtr& tween) {
  if (CanAdd(tween, "Insert")) {
    double start = ValidTime(atTime, "Insert");
    Place({start, start + Adopt(tween), tween, nullptr}, false);
  }
  return SelfSequence();
}

SequencePtr Sequence::AppendInterval(float seconds) {
  if (CanChange("AppendInterval")) {
    double length = ValidTime(seconds, "AppendInterval");
    // An interval has no item of its own, only length. Recording its start lets a following Join
    // begin together with the interval rather than after it.
    lastPlaced_ = length_;
    length_ += length;
    SetRawDuration(length_);
  }
  return SelfSequence();
}

SequencePtr Sequence::PrependInterval(float seconds) {
  if (CanChange("PrependInterval")) {
    Shift(ValidTime(seconds, "PrependInterval"));
    lastPlaced_ = 0.0;
  }
  return SelfSequence();
}

SequencePtr Sequence::AppendCallback(TweenCallback callback) {
  if (!callback) Log::Error("Sequence.AppendCallback ignored: the callback is empty");
  else if (CanChange("AppendCallback")) Place({length_, length_, nullptr, std::move(callback)}, false);
  return SelfSequence();
}

SequencePtr Sequence::PrependCallback(TweenCallback callback) {
  if (!callback) Log::Error("Sequence.PrependCallback ignored: the callback is empty");
  else if (CanChange("PrependCallback")) Place({0.0, 0.0, nullptr, std::move(callback)}, true);
  return SelfSequence();
}

SequencePtr Sequence::InsertCallback(float atTime, TweenCallback callback) {
  if (!callback) {
    Log::Error("Sequence.InsertCallback ignored: the callback is empty");
  } else if (CanChange("InsertCallback")) {
    double at = ValidTime(atTime, "InsertCallback");
    Place({at, at, nullptr, std::move(callback)}, false);
  }
  return SelfSequence();
}

// There is no start value to read here; the children start one by one as DriveItems reaches them.
bool Sequence::Startup() { return true; }

void Sequence::Apply(double eased, int loop, Drive drive) {
  const double length = RawDuration();
  const double local = eased * length;
  if (loop != loop_) {
    // A yoyo loop puts nothing back: it carries on from the state in which the previous loop
    // ended.
    if (loopType() != LoopType::Yoyo) {
      if (loop > loop_) {
        // A new loop starts over: put everything back, then play forward from the start.
        for (size_t i = items_.size(); i-- > 0;) {
          const TweenPtr& t = items_[i].tween;
          if (t && t->IsActive() && t->HasStarted()) t->RewindToStart();
        }
        // -1 lies before even an item at 0, so a callback placed there counts as newly crossed and
        // fires again in this loop.
        local_ = -1.0;
      } else {
        // Back into an earlier loop: its end state first.
        DriveItems(local_, length, Drive::Jump);
        local_ = length;
      }
    }
    loop_ = loop;
  }
  DriveItems(local_, local, drive);
  local_ = local;
}

// Moves the items from one timeline time to another, forwards in list order or backwards in
// reverse. A child or callback may end the sequence while it runs, so after each one the walk
// stops if the sequence is inactive or its epoch has changed.
void Sequence::DriveItems(double from, double to, Drive drive) {
  const uint64_t epoch = this->epoch();
  auto stillHere = [&] { return IsActive() && this->epoch() == epoch; };
  if (to >= from) {
    for (size_t i = 0; i < items_.size(); ++i) {
      Item& item = items_[i];
      if (to < item.start - kTimeEpsilon) break;  // sorted: nothing later is reached yet
      if (item.tween) {
        Tween& t = *item.tween;
        // Skips killed tweens and those finished before this step began. One that ended earlier
        // but is not complete is still driven, so that it can reach its end.
        if (!t.IsActive() || (from > item.end + kTimeEpsilon && t.IsComplete())) continue;
        // The child gets time relative to its own start: at 3 on the timeline, an item that starts
        // at 2 is driven to 1.
        t.SequenceDrive(to - item.start, drive);
      } else if (drive == Drive::Update && from < item.start - kTimeEpsilon) {
        // Called through a copy, so the function stays alive even if running it empties items_.
        TweenCallback cb = item.callback;
        Fire(cb, "Sequence callback", epoch);
      }
      if (!stillHere()) return;
    }
    return;
  }
  for (size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    if (item.tween) {
      Tween& t = *item.tween;
      if (!t.IsActive() || !t.HasStarted()) continue;
      // Both ends of the step lie after this item, so it keeps its end state.
      if (to > item.end + kTimeEpsilon && from > item.end + kTimeEpsilon) continue;
      t.SequenceDrive(to - item.start, drive);
    } else if (drive == Drive::Update && to <= item.start + kTimeEpsilon &&
               from > item.start + kTimeEpsilon) {
      TweenCallback cb = item.callback;
      Fire(cb, "Sequence callback", epoch);
    }
    if (!stillHere()) return;
  }
}

void Sequence::RewindToStart() {
  ResetProgress();
  // Last to first, so that where two items change the same value, the earlier one's start is put
  // back last.
  for (size_t i = items_.size(); i-- > 0;) {
    const TweenPtr& t = items_[i].tween;
    if (t && t->IsActive() && t->HasStarted()) t->RewindToStart();
  }
  local_ = -1.0;
  loop_ = 0;
}

void Sequence::KillChildren(bool silent) {
  for (Item& item : items_)
    if (item.tween) item.tween->KillInternal(silent);
}

void Sequence::ResetForReuse() {
  Tween::ResetForReuse();
  items_.clear();
  length_ = 0.0;
  lastPlaced_ = 0.0;
  local_ = -1.0;
  loop_ = 0;
}

}  // namespace engine
