#pragma once
#include <functional>
#include <utility>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_math.h"

namespace engine {

// Tweens one value through a getter and a setter. The start value is read when the tween
// starts (after its delay); relative and From are resolved then too.
template <class T>
class ValueTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  // Works the end value out from the value at the start (e.g. a look-at rotation).
  using EndResolver = std::function<T(const T& current)>;

  // Called by the factories, before the tween starts.
  void Init(Getter getter, Setter setter, const T& endValue, float duration) {
    getter_ = std::move(getter);
    setter_ = std::move(setter);
    endInput_ = endValue;
    SetRawDuration(duration);
  }
  void SetEndResolver(EndResolver resolver) { resolver_ = std::move(resolver); }

  // Valid once started.
  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  bool Startup() override {
    if (!getter_ || !setter_) {
      Log::Error("A value tween needs both a getter and a setter");
      return false;
    }
    T current = getter_();
    T end = resolver_ ? resolver_(current)
                      : (isRelative() ? TweenMath<T>::Add(current, endInput_) : endInput_);
    start_ = current;
    end_ = end;
    if (isFrom()) std::swap(start_, end_);
    Prepared();
    if (isSpeedBased()) SetDurationFromDistance(SpeedDistance());
    return true;
  }

  void Apply(double eased, int loop, Drive) override {
    int increments = loopType() == LoopType::Incremental ? loop : 0;
    T value = Evaluate(eased, increments);
    if (isSnapping()) value = TweenMath<T>::Snap(value);
    setter_(value);
  }

  // The value at eased progress `eased` after `increments` whole incremental loops.
  virtual T Evaluate(double eased, int increments) const {
    return TweenMath<T>::Lerp(start_, end_, eased + increments);
  }
  // After start and end are known, before a speed-based duration is worked out.
  virtual void Prepared() {}
  virtual double SpeedDistance() const { return TweenMath<T>::Distance(start_, end_); }

  void ResetForReuse() override {
    Tween::ResetForReuse();
    getter_ = nullptr;
    setter_ = nullptr;
    resolver_ = nullptr;
    endInput_ = start_ = end_ = T{};
  }

  Getter getter_;
  Setter setter_;
  EndResolver resolver_;
  T endInput_{};
  T start_{};
  T end_{};
};

}  // namespace engine
