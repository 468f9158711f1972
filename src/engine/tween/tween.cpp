/*
 * Holds the shared behaviour of tweens: settings, the timeline and the control calls, while
 * subclasses supply the values through Startup and Apply. Time enters through Tick, or through
 * SequenceDrive for a nested tween; the first advance past the delay runs StartNow, and MoveTo
 * then turns a position into a loop and an eased progress for Apply. The shared position is
 * fullPosition_, which counts loops but not the delay. User code can run in the middle of a move,
 * so each step compares epoch_ and active_ with what it started from and stops when a callback has
 * moved or killed the tween.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_defaults.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

// More loop ends than this in one advance are jumped over rather than reported one by one.
constexpr int kMaxLoopEndsPerAdvance = 64;

bool Finite(double v) { return std::isfinite(v); }

}  // namespace

// ---- settings ----

TweenPtr Tween::SetEase(Ease ease) {
  // Eased prefers a curve over ease_, so a leftover curve would hide the ease chosen here.
  curve_.reset();
  if (ease == Ease::Unset) {
    TweenSystem* sys = World::CurrentOrNull() ? World::Current().FindSystem<TweenSystem>() : nullptr;
    ease = DefaultEase(sys ? sys->defaults : TweenDefaults{});
  }
  ease_ = ease == Ease::Unset ? Ease::OutQuad : ease;
  return Self();
}

TweenPtr Tween::SetEase(AnimationCurve curve) {
  if (curve.length() == 0) {
    Log::Error("Tween ease curve has no keys; keeping the current ease");
    return Self();
  }
  curve_ = std::move(curve);
  return Self();
}

TweenPtr Tween::SetEaseParams(float overshootOrAmplitude, float period) {
  if (!std::isfinite(overshootOrAmplitude) || !std::isfinite(period) || period < 0.0f) {
    Log::Error("Tween ease parameters must be finite and the period not negative; ignored");
    return Self();
  }
  overshoot_ = overshootOrAmplitude;
  period_ = period;
  return Self();
}

TweenPtr Tween::SetLoops(int loops) {
  TweenSystem* sys = World::CurrentOrNull() ? World::Current().FindSystem<TweenSystem>() : nullptr;
  return SetLoops(loops, sys ? sys->defaults.loopType : loopType_);
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
  if (nested_) {
    Log::Error("Tween loops cannot change once the tween is in a sequence");
    return Self();
  }
  if (loops < -1) {
    Log::Error("Tween loops must be -1 (forever) or at least 0; playing once");
    loops = 1;
  }
  loops_ = loops == 0 ? 1 : loops;
  loopType_ = type;
  // Keeps the count within the new total: with 3 loops done, SetLoops(2) leaves 2.
  if (loops_ > 0 && completedLoops_ > loops_) completedLoops_ = loops_;
  return Self();
}

TweenPtr Tween::SetDelay(float seconds) {
  if (nested_) {
    Log::Error("Tween delay cannot change once the tween is in a sequence");
    return Self();
  }
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    Log::Error("Tween delay must be a finite number of seconds >= 0; using 0");
    seconds = 0.0f;
  }
  if (started_) {
    SettingAfterStart("SetDelay");
    return Self();
  }
  delay_ = seconds;
  // Time already waited counts. After 0.5 s of waiting, a new delay of 0.3 is done at once, while
  // 2 leaves 1.5 s to go.
  delayDone_ = delayElapsed_ + kTimeEpsilon >= delay_;
  return Self();
}

TweenPtr Tween::SetUpdate(bool ignoreTimeScale) {
  ignoreTimeScale_ = ignoreTimeScale;
  return Self();
}

TweenPtr Tween::SetSpeedBased(bool speedBased) {
  if (!TakesValueOptions()) {
    Log::Warning("Speed-based timing only applies to value tweens; ignored");
  } else if (nested_ && speedBased) {
    Log::Warning("A tween inside a sequence cannot be speed-based; ignored");
  } else if (started_) {
    SettingAfterStart("SetSpeedBased");
  } else {
    speedBased_ = speedBased;
  }
  return Self();
}

TweenPtr Tween::SetRelative(bool relative) {
  if (!TakesValueOptions()) Log::Warning("SetRelative only applies to value tweens; ignored");
  else if (started_) SettingAfterStart("SetRelative");
  else relative_ = relative;
  return Self();
}

TweenPtr Tween::From() {
  if (!TakesValueOptions()) Log::Warning("From only applies to value tweens; ignored");
  else if (started_) SettingAfterStart("From");
  else from_ = true;
  return Self();
}

TweenPtr Tween::SetSnapping(bool snapping) {
  if (!TakesValueOptions()) Log::Warning("SetSnapping only applies to value tweens; ignored");
  else snapping_ = snapping;
  return Self();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return Self();
}

TweenPtr Tween::SetRecyclable(bool recyclable) {
  recyclable_ = recyclable;
  return Self();
}

TweenPtr Tween::SetId(std::string id) {
  stringId_ = std::move(id);
  return Self();
}

TweenPtr Tween::SetId(int id) {
  intId_ = id;
  return Self();
}

// hasTarget_ remembers that a target was set, which lets TargetLost tell a destroyed target from
// none at all. Passing null clears both, so the tween then runs without a target.
TweenPtr Tween::SetTarget(Object* target) {
  target_ = Ref<Object>(target);
  hasTarget_ = target != nullptr;
  return Self();
}

// A scale of 0 holds the tween in place, but Tick still moves it by 0, so OnUpdate keeps firing
// once it has started.
TweenPtr Tween::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) {
    Log::Error("Tween time scale must be finite and >= 0; using 1");
    scale = 1.0f;
  }
  timeScale_ = scale;
  return Self();
}

TweenPtr Tween::OnStart(TweenCallback cb) {
  onStart_ = std::move(cb);
  return Self();
}
TweenPtr Tween::OnPlay(TweenCallback cb) {
  onPlay_ = std::move(cb);
  return Self();
}
TweenPtr Tween::OnPause(TweenCallback cb) {
  onPause_ = std::move(cb);
  return Self();
}
TweenPtr Tween::OnUpdate(TweenCallback cb) {
  onUpdate_ = std::move(cb);
  return Self();
}
TweenPtr Tween::OnStepComplete(TweenCallback cb) {
  onStepComplete_ = std::move(cb);
  return Self();
}
TweenPtr Tween::OnComplete(TweenCallback cb) {
  onComplete_ = std::move(cb);
  return Self();
}
TweenPtr Tween::OnKill(TweenCallback cb) {
  onKill_ = std::move(cb);
  return Self();
}
TweenPtr Tween::OnRewind(TweenCallback cb) {
  onRewind_ = std::move(cb);
  return Self();
}

void Tween::SettingAfterStart(const char* what) const {
  Log::Warning(std::string(what) + " has no effect on a tween that has already started");
}

Ease Tween::DefaultEase(const TweenDefaults& defaults) const { return defaults.ease; }

// DefaultEase is virtual, so a subclass can choose its own default. Unset is replaced here as
// well, because Eased would treat it as linear.
void Tween::ApplyDefaults(const TweenDefaults& defaults) {
  ease_ = DefaultEase(defaults);
  if (ease_ == Ease::Unset) ease_ = Ease::OutQuad;
  autoKill_ = defaults.autoKill;
  loopType_ = defaults.loopType;
  recyclable_ = defaults.recyclable;
}

void Tween::SetRawDuration(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) {
    Log::Error("Tween duration must be a finite number of seconds >= 0; using 0");
    seconds = 0.0;
  }
  duration_ = seconds;
}

// On entry duration_ holds the speed and on exit the seconds, so this must run once per start.
// Speed 5 over distance 20 gives 4 s; a second call would divide by 4 instead of 5. A distance
// that is not finite gives 0.
void Tween::SetDurationFromDistance(double distance) {
  double speed = duration_;
  if (!(speed > 0.0) || !std::isfinite(speed)) {
    Log::Error("A speed-based tween needs a speed > 0; it completes at once");
    duration_ = 0.0;
    return;
  }
  duration_ = std::isfinite(distance) ? std::fabs(distance) / speed : 0.0;
}

void Tween::ResetForReuse() {
  ease_ = Ease::OutQuad;
  curve_.reset();
  overshoot_ = kDefaultOvershoot;
  period_ = 0.0f;
  loops_ = 1;
  loopType_ = LoopType::Restart;
  delay_ = 0.0;
  duration_ = 0.0;
  timeScale_ = 1.0f;
  ignoreTimeScale_ = speedBased_ = relative_ = from_ = snapping_ = false;
  autoKill_ = true;
  recyclable_ = false;
  stringId_.clear();
  intId_.reset();
  target_.reset();
  hasTarget_ = false;
  onStart_ = onPlay_ = onPause_ = onUpdate_ = onStepComplete_ = onComplete_ = onKill_ =
      onRewind_ = nullptr;
  active_ = playing_ = delayDone_ = true;
  started_ = complete_ = backwards_ = nested_ = false;
  delayElapsed_ = fullPosition_ = 0.0;
  completedLoops_ = 0;
  // Counted on rather than reset to 0, so an epoch remembered from the previous use does not match
  // the new one.
  ++epoch_;
}

// ---- timeline ----

double Tween::TotalDuration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return duration_ * loops_;
}

// With a duration of 2 and 3 loops, 4 gives 2 and 6 gives 3. The epsilon makes 3.999995 count as 2
// loops as well. Below the total the result stops at loops_ - 1, so rounding cannot report the
// last loop early. The cap at 1e9 keeps the cast to int in range, and an endless tween of zero
// length gives 0.
int Tween::CompletedLoopsAt(double full) const {
  if (loops_ > 0 && full >= TotalDuration()) return loops_;
  if (duration_ <= 0.0) return 0;
  double n = std::floor((full + kTimeEpsilon) / duration_);
  int loops = n > 1e9 ? 1000000000 : static_cast<int>(n);
  if (loops_ > 0) loops = std::min(loops, loops_ - 1);
  return std::max(loops, 0);
}

// The end belongs to the last loop at its full length, not to a loop after it: with a duration of
// 2 and 3 loops, 6 gives {2, 2} while 4 gives {2, 0}. The clamp covers positions that the epsilon
// has already counted into the next loop, such as 3.999995, which would come out slightly
// negative.
Tween::Placement Tween::PlacementAt(double full) const {
  if (loops_ > 0 && full >= TotalDuration()) return {loops_ - 1, duration_};
  int loop = CompletedLoopsAt(full);
  return {loop, std::clamp(full - loop * duration_, 0.0, duration_)};
}

double Tween::Eased(double linear) const {
  if (curve_) return curve_->Evaluate(static_cast<float>(linear));
  if (ease_ == Ease::Linear || ease_ == Ease::Unset) return linear;
  return EaseValue(ease_, static_cast<float>(linear), overshoot_, period_);
}

// A zero duration has no fraction to compute, so atEnd decides between start and end. Yoyo mirrors
// odd loops before easing, so the way back retraces the same values: loop 1 at 0.25 shows what
// loop 0 showed at 0.75.
void Tween::ApplyAt(int loop, double position, Drive drive, bool atEnd) {
  double linear = duration_ > 0.0 ? position / duration_ : (atEnd ? 1.0 : 0.0);
  linear = std::clamp(linear, 0.0, 1.0);
  if (loopType_ == LoopType::Yoyo && (loop % 2) == 1) linear = 1.0 - linear;
  Apply(Eased(linear), loop, drive);
}

bool Tween::Fire(const TweenCallback& cb, const char* what, uint64_t epoch) {
  if (cb && !TargetLost()) {
    TweenCallback copy = cb;  // the callback may replace itself
    World::SafeCall(target_.get(), what, copy);
  }
  // Tested even when there is no callback to run, and again after one has run, since the callback
  // itself may have destroyed the target.
  if (TargetLost() && active_) KillSilently();
  return active_ && epoch_ == epoch;
}

// The new epoch makes a MoveTo that is still on the stack stop at its next check instead of
// overwriting the reset position.
void Tween::ResetProgress() {
  ++epoch_;
  fullPosition_ = 0.0;
  completedLoops_ = 0;
  complete_ = false;
}

void Tween::RewindToStart() {
  ResetProgress();
  ApplyAt(0, 0.0, Drive::Jump, false);
}

void Tween::MoveTo(double target, Drive drive) {
  const uint64_t epoch = ++epoch_;
  const double total = TotalDuration();
  // Written as a negated test so that NaN also becomes 0.
  if (!(target > 0.0)) target = 0.0;
  // Snaps to the exact total, so a sum of frame times that falls just short still completes.
  if (Finite(total) && target >= total - kTimeEpsilon) target = total;
  const bool reachesEnd = Finite(total) && target >= total;
  const bool forward = target >= fullPosition_;
  const int loopsBefore = completedLoops_;
  const int loopsAfter = CompletedLoopsAt(target);

  // Loop ends passed on the way, one by one, so that sequences see each of them; the last
  // loop's end is reported after the final update below.
  if (drive == Drive::Update && std::abs(loopsAfter - loopsBefore) <= kMaxLoopEndsPerAdvance) {
    if (forward) {
      int last = reachesEnd ? loopsAfter - 1 : loopsAfter;
      // With a duration of 1 and 3 loops, going from 0.5 to 2.2 shows the ends of loops 0 and 1
      // here, and the code below then shows loop 2 at 0.2. Position and count are stored before
      // each callback, so the callback reads the loop end it is told about.
      for (int k = loopsBefore; k < last; ++k) {
        ApplyAt(k, duration_, drive, true);
        if (!active_ || epoch_ != epoch) return;
        fullPosition_ = (k + 1) * duration_;
        completedLoops_ = k + 1;
        if (!Fire(onStepComplete_, "OnStepComplete", epoch)) return;
      }
    } else {
      // A finished tween has a count of loops_, one past the last loop index, so going back starts
      // from loops_ - 1. From 3 to 0.5 with a duration of 1, loops 2 and 1 are shown at their
      // starts, then loop 0 at 0.5.
      int first = loops_ > 0 ? std::min(loopsBefore, loops_ - 1) : loopsBefore;
      for (int k = first; k > loopsAfter; --k) {
        ApplyAt(k, 0.0, drive, false);
        if (!active_ || epoch_ != epoch) return;
        fullPosition_ = k * duration_;
        completedLoops_ = k - 1;
        if (!Fire(onStepComplete_, "OnStepComplete", epoch)) return;
      }
    }
  }

  // Stored before ApplyAt, so code that runs inside Apply already reads the new position.
  fullPosition_ = target;
  completedLoops_ = loopsAfter;
  Placement at = PlacementAt(target);
  ApplyAt(at.loop, at.position, drive, reachesEnd);
  if (!active_ || epoch_ != epoch) return;
  if (TargetLost()) {
    KillSilently();
    return;
  }
  if (drive == Drive::Update && !Fire(onUpdate_, "OnUpdate", epoch)) return;

  if (reachesEnd) {
    // A sequence can keep driving a child beyond its end; OnComplete must not fire again until the
    // child has moved back and cleared complete_.
    if (complete_) return;
    if (drive == Drive::Update && loopsAfter > loopsBefore &&
        !Fire(onStepComplete_, "OnStepComplete", epoch))
      return;
    complete_ = true;
    playing_ = false;
    Completed();
    if (!active_ || epoch_ != epoch) return;
    if (!Fire(onComplete_, "OnComplete", epoch)) return;
    // If OnComplete restarts the tween, the rewind changes the epoch and the Fire above returns
    // false, so the restarted tween is not killed here. A nested tween stays alive because its
    // sequence may drive it again.
    if (autoKill_ && !nested_) KillInternal(false);
    return;
  }
  complete_ = false;
  // Reaching the start backwards stops the tween but does not kill it, whatever autoKill_ says, so
  // it can be played forward again.
  if (drive == Drive::Update && backwards_ && target <= 0.0 && !nested_) {
    playing_ = false;
    Fire(onRewind_, "OnRewind", epoch);
  }
}

// Complete and Goto can call this while the delay is still running, so the rest of the delay is
// marked as spent.
bool Tween::StartNow() {
  started_ = true;
  delayDone_ = true;
  delayElapsed_ = delay_;
  const uint64_t epoch = epoch_;
  if (!Startup()) {
    KillSilently();
    return false;
  }
  // Checked after Startup, which may work out the duration. Endless loops of zero length would
  // never reach an end.
  if (loops_ < 0 && duration_ <= 0.0) {
    Log::Error("An endlessly looping tween needs a duration > 0; playing once");
    loops_ = 1;
  }
  if (!Fire(onStart_, "OnStart", epoch)) return false;
  // OnStart may call Pause, which leaves the epoch unchanged, so playing_ is tested separately.
  // The result is still true then; Tick checks playing_ itself before moving.
  if (!nested_ && playing_ && !Fire(onPlay_, "OnPlay", epoch)) return false;
  return true;
}

void Tween::ResetDelay(bool includeDelay) {
  if (includeDelay) {
    delayElapsed_ = 0.0;
    delayDone_ = delay_ <= 0.0;
  } else {
    delayElapsed_ = delay_;
    delayDone_ = true;
  }
}

// An exception from f ends this tween alone, without OnKill, and does not reach the caller. A
// return inside f leaves only f, so code after a Guarded call would still run.
template <class F>
void Tween::Guarded(F&& f) {
  // Keeps the tween alive while it runs code that may drop the last outside reference.
  TweenPtr keep = shared_from_this();
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("A tween threw and was killed: ") + e.what(), target_.get());
    KillSilently();
  } catch (...) {
    Log::Error("A tween threw and was killed", target_.get());
    KillSilently();
  }
}

void Tween::Tick(double dt) {
  if (!active_ || !playing_ || nested_) return;
  if (TargetLost()) {
    KillSilently();
    return;
  }
  Guarded([&] {
    double step = dt * timeScale_;
    if (!(step > 0.0)) step = 0.0;
    if (!delayDone_) {
      // The delay only runs down while playing forward; turned backwards during a restarted delay,
      // the tween waits.
      if (backwards_) return;
      delayElapsed_ += step;
      if (delayElapsed_ + kTimeEpsilon < delay_) return;
      // Time beyond the delay is carried into the tween: with a delay of 0.5, 0.49 already waited
      // and a step of 0.02, it starts 0.01 in.
      step = std::max(0.0, delayElapsed_ - delay_);
      delayElapsed_ = delay_;
      delayDone_ = true;
    }
    if (!started_) {
      if (!StartNow() || !playing_) return;
    }
    MoveTo(fullPosition_ + (backwards_ ? -step : step), Drive::Update);
  });
}

void Tween::SequenceDrive(double local, Drive drive) {
  if (!active_) return;
  if (TargetLost()) {
    KillSilently();
    return;
  }
  // The sequence is before this tween's own start, perhaps after moving back, so a child that had
  // moved returns to its start value without callbacks. With a delay of 1, a local time of 0.4
  // ends here and 3 becomes position 2. playing_ is not consulted, so a finished child can be
  // driven again.
  if (local < delay_ - kTimeEpsilon) {
    if (started_ && (fullPosition_ > 0.0 || complete_)) RewindToStart();
    return;
  }
  if (!started_ && !StartNow()) return;
  if (!active_) return;
  MoveTo(std::max(0.0, local - delay_), drive);
}

// ---- control ----

bool Tween::Usable(const char* what) {
  if (!active_) return false;
  if (nested_) {
    Log::Warning(std::string("A tween inside a sequence is driven by it; ") + what + " ignored");
    return false;
  }
  if (TargetLost()) {
    KillSilently();
    return false;
  }
  return true;
}

void Tween::Play() {
  if (!Usable("Play") || playing_) return;
  // A finished tween has nothing left to play forward, just as one at its start has nothing left
  // backwards; Restart is the way to run it again.
  if (complete_ && !backwards_) return;
  if (backwards_ && started_ && fullPosition_ <= 0.0) return;
  playing_ = true;
  // Before the start OnPlay is left to StartNow, which fires it after OnStart.
  if (started_) Fire(onPlay_, "OnPlay", epoch_);
}

void Tween::Pause() {
  if (!Usable("Pause") || !playing_) return;
  playing_ = false;
  Fire(onPause_, "OnPause", epoch_);
}

void Tween::TogglePause() {
  if (playing_) Pause();
  else Play();
}

void Tween::PlayForward() {
  if (!Usable("PlayForward")) return;
  backwards_ = false;
  Play();
}

void Tween::PlayBackwards() {
  if (!Usable("PlayBackwards")) return;
  if (!started_) return;  // nothing to go back to yet
  backwards_ = true;
  // A tween already playing simply turns round on its next step, without OnPlay. A finished one
  // kept alive can also run back, since MoveTo clears complete_ once it leaves the end.
  if (fullPosition_ <= 0.0 || playing_) return;
  playing_ = true;
  Fire(onPlay_, "OnPlay", epoch_);
}

void Tween::Restart(bool includeDelay) {
  if (!Usable("Restart")) return;
  Guarded([&] {
    backwards_ = false;
    // started_ stays true, so the start values are not captured again and OnStart does not fire a
    // second time.
    if (started_) RewindToStart();
    if (!active_) return;
    ResetDelay(includeDelay);
    bool wasPlaying = playing_;
    playing_ = true;
    if (!wasPlaying && started_) Fire(onPlay_, "OnPlay", epoch_);
  });
}

void Tween::Rewind(bool includeDelay) {
  if (!Usable("Rewind")) return;
  Guarded([&] {
    // Read before RewindToStart clears both values; OnRewind is only reported when there was
    // something to undo.
    bool moved = started_ && (fullPosition_ > 0.0 || complete_);
    playing_ = false;
    backwards_ = false;
    if (started_) RewindToStart();
    if (!active_) return;
    ResetDelay(includeDelay);
    if (moved) Fire(onRewind_, "OnRewind", epoch_);
  });
}

void Tween::Complete(bool withSequenceCallbacks) {
  if (!Usable("Complete") || complete_) return;
  if (loops_ < 0) {
    Log::Warning("An endlessly looping tween has no end to complete to");
    return;
  }
  Guarded([&] {
    if (!started_ && !StartNow()) return;
    if (!active_) return;
    // Either way OnComplete fires and auto-kill applies. A Jump leaves out OnUpdate and
    // OnStepComplete. The total is read only now because StartNow may have changed the duration.
    MoveTo(TotalDuration(), withSequenceCallbacks ? Drive::Update : Drive::Jump);
  });
}

void Tween::Goto(float time, bool andPlay) {
  if (!Usable("Goto")) return;
  if (!std::isfinite(time)) {
    Log::Error("Tween Goto needs a finite time; ignored");
    return;
  }
  Guarded([&] {
    if (!started_ && !StartNow()) return;
    if (!active_) return;
    MoveTo(time, Drive::Jump);
    // Going to the end completes the tween and may auto-kill it, in which case there is nothing
    // left to play or pause.
    if (!active_) return;
    if (andPlay) Play();
    else Pause();
  });
}

void Tween::Kill(bool complete) {
  if (!active_) return;
  if (nested_) {
    Log::Warning("A tween inside a sequence is driven by it; kill the sequence instead");
    return;
  }
  if (complete && !TargetLost() && loops_ >= 0) Complete();
  // Complete has already killed the tween when auto-kill is on; otherwise it is still active and
  // is killed below.
  if (!active_) return;
  KillInternal(TargetLost());
}

void Tween::KillInternal(bool silent) {
  if (!active_) return;
  // Cleared before any other code runs, so a Kill made from OnKill returns at once. The epoch
  // change stops a move in progress, and children are killed before this tween's own OnKill.
  active_ = false;
  playing_ = false;
  ++epoch_;
  KillChildren(silent);
  if (!silent && onKill_) {
    TweenCallback copy = onKill_;
    World::SafeCall(target_.get(), "OnKill", copy);
  }
}

// ---- queries ----

float Tween::Elapsed(bool includeLoops) const {
  if (includeLoops) return static_cast<float>(fullPosition_);
  return static_cast<float>(PlacementAt(fullPosition_).position);
}

float Tween::Duration(bool includeLoops) const {
  return static_cast<float>(includeLoops ? TotalDuration() : duration_);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
  double total = includeLoops ? TotalDuration() : duration_;
  double elapsed = includeLoops ? fullPosition_ : PlacementAt(fullPosition_).position;
  // An endless tween has no whole to measure, so this falls back to the current loop: with a
  // duration of 2, position 5 gives 0.5.
  if (!Finite(total)) {
    total = duration_;
    elapsed = PlacementAt(fullPosition_).position;
  }
  // With no length to divide by, only complete_ tells the start from the end.
  if (total <= 0.0) return complete_ ? 1.0f : 0.0f;
  return static_cast<float>(std::clamp(elapsed / total, 0.0, 1.0));
}

}  // namespace engine
