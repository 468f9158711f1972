#include "ui/controls/common_toggle.h"

#include "engine/core/log.h"

ENGINE_REGISTER(CommonToggle);

void CommonToggle::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("targetIconSwitch", targetIconSwitch);
  v("m_onSetOn", m_onSetOn);
  v("m_onSetOff", m_onSetOff);
}

void CommonToggle::Awake() {
  Toggle::Awake();
  onValueChanged().AddListener(engine::Delegate<void(bool)>(this, &CommonToggle::OnSetValue));
}

void CommonToggle::OnSetValue(bool on) {
  (on ? m_onSetOn : m_onSetOff).Invoke();
  engine::Behaviour* iconSwitch = targetIconSwitch.get();
  if (!iconSwitch) return;
  const engine::MethodBinding* setIndex = iconSwitch->GetType().FindMethod("SetIndex");
  if (!setIndex || setIndex->arg != engine::ArgKind::Int) {
    engine::Log::Error(iconSwitch->name() + ": the icon switch has no SetIndex(int)", this);
    return;
  }
  setIndex->call(*iconSwitch, engine::MethodArg(on ? 0 : 1));
}
