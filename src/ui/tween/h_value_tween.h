#pragma once
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "ui/tween/h_tween.h"

// The common part of the value tweens: `from` and `to` of one value type and the build step.
// A member says how it finds its target and reads and writes the value.
template <class T>
class HValueTween : public HTween {
 public:
  void Fields(engine::FieldVisitor& v) override {
    HTween::Fields(v);
    v("from", from);
    v("to", to);
  }
  void InovkePlay() override { Build(); }
  engine::TweenPtr CreatTween() override { return Build(); }
  void Replay() override {
    if (!FindTarget()) return;
    if (WritesFromOnReplay()) Write(from);
    if (tween && tween->IsActive()) tween->Kill(false);
    Build();
    ReplayBase();
  }
  void SetForm() override {
    if (HasTarget()) from = Read();
  }
  void SetTo() override {
    if (HasTarget()) to = Read();
  }
  void GetForm() override {
    if (HasTarget()) Write(from);
  }
  void GetTo() override {
    if (HasTarget()) Write(to);
  }

  T from{};
  T to{};

 protected:
  HValueTween(T from_, T to_) : from(from_), to(to_) {}
  // Looks the target up again; false when there is none.
  virtual bool FindTarget() = 0;
  virtual bool HasTarget() const = 0;
  virtual T Read() const = 0;
  virtual void Write(const T& value) = 0;
  virtual bool WritesFromOnReplay() const { return true; }

  engine::TweenPtr Build() {
    if (!HasTarget()) {
      engine::Log::Error(name() + ": the tween has no target to animate", this);
      return nullptr;
    }
    T start = from;
    if (fromTheCurrent && playForward) {
      const T kept = from;
      SetForm();
      start = from;
      from = kept;
    }
    auto built = engine::Tweens::To<T>([start] { return start; }, [this](const T& v) { Write(v); }, to, duration);
    ApplySettings(*built);
    tween = built;
    return built;
  }
};
