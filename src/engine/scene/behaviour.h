#pragma once
#include <string>
#include <string_view>

#include "engine/routine/routine_host.h"
#include "engine/scene/component.h"

namespace engine {

// A component with an enabled flag that can run routines and scheduled method calls.
class Behaviour : public Component, public RoutineHost {
  ENGINE_OBJECT(Behaviour, Component)

  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  bool IsEnabledSelf() const override { return enabled_; }
  void Fields(FieldVisitor& v) override;

  // Calls a registered method by name after scaled seconds, optionally repeating.
  void Invoke(const std::string& method, float time);
  void InvokeRepeating(const std::string& method, float time, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& method) const;

 protected:
  bool CanStartRoutines() const override;
  std::shared_ptr<LifeToken> HostToken() const override { return token(); }
  Scheduler* HostScheduler() const override;
  std::string HostName() const override;

 private:
  bool enabled_ = true;
};

}  // namespace engine
