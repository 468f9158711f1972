#pragma once
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// A timeline of tweens, intervals and callbacks that plays as one tween: it loops, yoyos,
// eases (Linear by default), pauses and is killed as a whole. A tween added to it is driven
// by it only: it starts (and reads its start value) when the sequence first reaches it, and
// its own delay and loops take their place on the timeline. Build it before it starts;
// settings of a tween that change its length must be made before it is added.
class Sequence : public Tween {
 public:
  // At the current end.
  SequencePtr Append(const TweenPtr& tween);
  // At the start; everything else moves later by the tween's length.
  SequencePtr Prepend(const TweenPtr& tween);
  // At the same time as the last thing appended, prepended, joined or inserted.
  SequencePtr Join(const TweenPtr& tween);
  SequencePtr Insert(float atTime, const TweenPtr& tween);
  SequencePtr AppendInterval(float seconds);
  SequencePtr PrependInterval(float seconds);
  SequencePtr AppendCallback(TweenCallback callback);
  SequencePtr PrependCallback(TweenCallback callback);
  SequencePtr InsertCallback(float atTime, TweenCallback callback);

  size_t ItemCount() const { return items_.size(); }

 protected:
  bool Startup() override;
  void Apply(double eased, int loop, Drive drive) override;
  void RewindToStart() override;
  void KillChildren(bool silent) override;
  bool TakesValueOptions() const override { return false; }
  Ease DefaultEase(const TweenDefaults&) const override { return Ease::Linear; }
  void ResetForReuse() override;

 private:
  struct Item {
    double start = 0.0;
    double end = 0.0;
    TweenPtr tween;         // or
    TweenCallback callback;
  };

  SequencePtr SelfSequence() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
  bool CanAdd(const TweenPtr& tween, const char* what);
  bool CanChange(const char* what) const;
  // Takes the tween out of the system's hands and works out its length on the timeline.
  double Adopt(const TweenPtr& tween);
  void Place(Item item, bool first);
  void Shift(double by);
  void DriveItems(double from, double to, Drive drive);

  std::vector<Item> items_;  // by start time; ties keep the order they were added in
  double length_ = 0.0;
  double lastPlaced_ = 0.0;
  double local_ = -1.0;  // the sequence time last shown; below 0 before the first
  int loop_ = 0;
};

}  // namespace engine
