#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

namespace engine {

class Tween;
class Sequence;
class TweenSystem;
struct TweenDefaults;
using TweenPtr = std::shared_ptr<Tween>;
using TweenCallback = std::function<void()>;

// A timed change, advanced by the world's TweenSystem after the frame's routines (or by the
// sequence it belongs to). Tweens are made by the Tweens:: factories, start playing at once
// and, by default, are killed when they complete. Setters return the tween for chaining.
//
// Timeline: an optional delay, then `loops` loops of Duration(false) seconds. Positions
// given to Goto and read from Elapsed exclude the delay.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  Tween() = default;
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // ---- settings ----
  // Unset picks the world's default ease (Linear for sequences).
  TweenPtr SetEase(Ease ease);
  // The curve is evaluated at the normalised time 0..1.
  TweenPtr SetEase(AnimationCurve curve);
  // Back: overshoot. Elastic: amplitude and period (0 = the usual period).
  TweenPtr SetEaseParams(float overshootOrAmplitude, float period = 0.0f);
  // -1 loops forever; 0 and 1 both play once. The one-argument form uses the default type.
  TweenPtr SetLoops(int loops);
  TweenPtr SetLoops(int loops, LoopType type);
  TweenPtr SetDelay(float seconds);
  // True: advances with unscaled time, so a time scale of 0 does not stop it.
  TweenPtr SetUpdate(bool ignoreTimeScale);
  // The duration given at creation becomes a speed (units per second) and the duration is
  // worked out from the distance when the tween starts.
  TweenPtr SetSpeedBased(bool speedBased = true);
  // The end value is an offset from the value at the start.
  TweenPtr SetRelative(bool relative = true);
  // Plays from the end value back to the value found at the start.
  TweenPtr From();
  // Values are rounded to whole numbers before they are set.
  TweenPtr SetSnapping(bool snapping = true);
  TweenPtr SetAutoKill(bool autoKill);
  // A killed recyclable tween nobody holds is reused by the next tween of its kind.
  TweenPtr SetRecyclable(bool recyclable);
  TweenPtr SetId(std::string id);
  TweenPtr SetId(int id);
  // Kills by target find the tween; once the target is destroyed the tween is killed
  // without touching it (no setter, no callback).
  TweenPtr SetTarget(Object* target);
  TweenPtr SetTimeScale(float scale);

  // ---- callbacks (one each; setting one replaces it) ----
  TweenPtr OnStart(TweenCallback cb);         // once, when it first starts after its delay
  TweenPtr OnPlay(TweenCallback cb);          // after OnStart, then each time it resumes
  TweenPtr OnPause(TweenCallback cb);
  TweenPtr OnUpdate(TweenCallback cb);        // every advance, after the value is set
  TweenPtr OnStepComplete(TweenCallback cb);  // at each loop end
  TweenPtr OnComplete(TweenCallback cb);
  TweenPtr OnKill(TweenCallback cb);          // not when its target was destroyed
  TweenPtr OnRewind(TweenCallback cb);        // Rewind, or back at the start when backwards

  // ---- control ----
  void Play();
  void Pause();
  void TogglePause();
  void PlayForward();
  void PlayBackwards();
  void Restart(bool includeDelay = true);
  void Rewind(bool includeDelay = true);
  // Jumps to the end and completes. Callbacks inserted in a sequence on the way are skipped
  // unless asked for.
  void Complete(bool withSequenceCallbacks = false);
  // `time` includes loops but not the delay. Pauses unless `andPlay`.
  void Goto(float time, bool andPlay = false);
  void Kill(bool complete = false);

  // ---- queries ----
  bool IsActive() const { return active_; }
  bool IsPlaying() const { return active_ && playing_; }
  bool IsComplete() const { return complete_; }
  bool IsBackwards() const { return backwards_; }
  bool HasStarted() const { return started_; }
  bool IsInSequence() const { return nested_; }
  float Elapsed(bool includeLoops = true) const;
  // Infinite with endless loops (and includeLoops).
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const { return completedLoops_; }
  // 0..1 of the whole tween, or of the current loop.
  float ElapsedPercentage(bool includeLoops = true) const;
  float Delay() const { return static_cast<float>(delay_); }
  float ElapsedDelay() const { return static_cast<float>(delayElapsed_); }
  int Loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  Ease ease() const { return ease_; }
  bool HasCurve() const { return curve_.has_value(); }
  float timeScale() const { return timeScale_; }
  bool ignoreTimeScale() const { return ignoreTimeScale_; }
  bool autoKill() const { return autoKill_; }
  bool recyclable() const { return recyclable_; }
  bool isRelative() const { return relative_; }
  bool isFrom() const { return from_; }
  bool isSpeedBased() const { return speedBased_; }
  bool isSnapping() const { return snapping_; }
  const std::string& stringId() const { return stringId_; }
  std::optional<int> intId() const { return intId_; }
  Object* target() const { return target_.get(); }
  bool HasTarget() const { return hasTarget_; }
  // A target was set and has been destroyed since.
  bool TargetLost() const { return hasTarget_ && !target_.get(); }

 protected:
  enum class Drive { Update, Jump };  // Jump: no update, step or sequence callbacks

  // Captures start values; false kills the tween without callbacks.
  virtual bool Startup() = 0;
  // Shows the tween at eased progress `eased` of loop `loop` (0-based).
  virtual void Apply(double eased, int loop, Drive drive) = 0;
  // Just before OnComplete.
  virtual void Completed() {}
  // Back to the start of the first loop, values included, without callbacks.
  virtual void RewindToStart();
  virtual void KillChildren(bool /*silent*/) {}
  // From, relative, speed-based and snapping make sense for value tweens only.
  virtual bool TakesValueOptions() const { return true; }
  virtual Ease DefaultEase(const TweenDefaults& defaults) const;
  // Back to a fresh state for reuse; overrides reset their own fields too.
  virtual void ResetForReuse();

  // For subclasses' Startup.
  void SetDurationFromDistance(double distance);
  double RawDuration() const { return duration_; }
  void SetRawDuration(double seconds);
  void ResetProgress();
  // Runs a callback safely; false when the tween was killed, moved or lost its target
  // meanwhile, so the caller stops.
  bool Fire(const TweenCallback& cb, const char* what, uint64_t epoch);
  uint64_t epoch() const { return epoch_; }
  // Times this close count as equal, so frame sums like 60 x 1/60 land on 1.
  static constexpr double kTimeEpsilon = 1e-5;

 private:
  friend class Sequence;
  friend class TweenSystem;

  struct Placement {
    int loop;
    double position;
  };

  TweenPtr Self() { return shared_from_this(); }
  void ApplyDefaults(const TweenDefaults& defaults);
  void Tick(double deltaTime);
  // Driven by a sequence: `local` is the sequence time minus this tween's insert time.
  void SequenceDrive(double local, Drive drive);
  void MoveTo(double fullPosition, Drive drive);
  void ApplyAt(int loop, double position, Drive drive, bool atEnd);
  double Eased(double linear) const;
  double TotalDuration() const;
  int CompletedLoopsAt(double fullPosition) const;
  Placement PlacementAt(double fullPosition) const;
  bool StartNow();
  void ResetDelay(bool includeDelay);
  void KillSilently() { KillInternal(true); }
  void KillInternal(bool silent);
  // Checks a control call: false when killed, nested or the target is gone.
  bool Usable(const char* what);
  template <class F>
  void Guarded(F&& f);
  void SettingAfterStart(const char* what) const;

  // Settings.
  Ease ease_ = Ease::OutQuad;
  std::optional<AnimationCurve> curve_;
  float overshoot_ = kDefaultOvershoot;
  float period_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  double delay_ = 0.0;
  double duration_ = 0.0;  // a speed while speed-based and not started
  float timeScale_ = 1.0f;
  bool ignoreTimeScale_ = false;
  bool speedBased_ = false;
  bool relative_ = false;
  bool from_ = false;
  bool snapping_ = false;
  bool autoKill_ = true;
  bool recyclable_ = false;
  std::string stringId_;
  std::optional<int> intId_;
  Ref<Object> target_;
  bool hasTarget_ = false;

  // Callbacks.
  TweenCallback onStart_, onPlay_, onPause_, onUpdate_, onStepComplete_, onComplete_, onKill_,
      onRewind_;

  // Progress.
  bool active_ = true;
  bool playing_ = true;
  bool started_ = false;
  bool delayDone_ = true;
  bool complete_ = false;
  bool backwards_ = false;
  bool nested_ = false;
  double delayElapsed_ = 0.0;
  double fullPosition_ = 0.0;
  int completedLoops_ = 0;
  // Bumped by every move, rewind and kill, so code running after a callback can tell that
  // the callback took the tween somewhere else.
  uint64_t epoch_ = 0;
};

}  // namespace engine
