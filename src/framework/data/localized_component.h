#pragma once
#include <string>

#include "engine/scene/behaviour.h"

// Base of the components that keep an engine component on their object showing the current
// language's entry of `key`. From Start they follow HGameManager.OnUpdateLocalization, and
// leave it when destroyed, so an unloaded screen is never refreshed.
class LocalizedComponent : public engine::Behaviour {
  ENGINE_OBJECT(LocalizedComponent, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

  // Applies the entry of `key`; does nothing while `key` is empty.
  void Refresh();

  std::string key;

 protected:
  LocalizedComponent() = default;
  // Finds the driven component on this object.
  virtual void FetchTarget() = 0;
  virtual void Apply() = 0;

 private:
  bool subscribed_ = false;
};
