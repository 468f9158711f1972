/*
 * Listens to its own value change from Awake on and turns it into the on or off event, raised
 * first, and then the icon index, if an icon switch is set.
 */
#include "ui/controls/common_toggle.h"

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
  if (ImageSpriteSwitch* iconSwitch = targetIconSwitch.get()) iconSwitch->SetIndex(on ? 0 : 1);
}
