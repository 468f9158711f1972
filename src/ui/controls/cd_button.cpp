/*
 * An accepted click starts the cool-down and either goes to Button at once or is stored for later.
 * EUpdate, called from the shared tools tick, counts both timers down, restores the caption and
 * forwards the stored click. canCall and delayStart say which timers are running, and the button
 * leaves the tick when neither is. Disabling or destroying it drops the stored click and releases
 * the input lock.
 */
#include "ui/controls/cd_button.h"

#include "engine/audio/audio_source.h"
#include "engine/time/time.h"
#include "framework/tasks/game_tools.h"
#include "run/core/game_core.h"
#include "ui/controls/all_input_lock.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(CDButton);

namespace {
std::string ReplaceAll(std::string s, const std::string& what, const std::string& with) {
  // The search resumes behind the inserted text, so a replacement that contains `what` cannot loop
  // forever.
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
  return s;
}
}  // namespace

void CDButton::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("buttonAudioType", buttonAudioType);
  v("clickAudioClip", clickAudioClip);
  v("clickInterval", clickInterval);
  v("showTips", showTips);
  v("tipsText", tipsText);
  v("tooFastEvent", tooFastEvent);
  v("disOnWait", disOnWait);
  v("changeText", changeText);
  v("addWaitTime", addWaitTime);
  v("replaceText", replaceText);
  v("text", text);
  v("delayOnClick", delayOnClick);
  v("delayClickTime", delayClickTime);
  v("lockInputInDelay", lockInputInDelay);
  v("delayStartEvent", delayStartEvent);
}

void CDButton::Awake() {
  Button::Awake();
  if (text.get()) currentText = text->text();
}

void CDButton::OnEnable() {
  Button::OnEnable();
  if (!canCall) Subscribe();  // a cool-down left over from before the disable goes on
}

void CDButton::OnDisable() {
  // Without the tick nothing would count the delay down, so the stored click and its input lock
  // must go now. The cool-down's timer and canCall are kept.
  DropDelayedClick();
  Unsubscribe();
  Button::OnDisable();
}

void CDButton::OnDestroy() {
  DropDelayedClick();
  Unsubscribe();
}

void CDButton::OnPointerClick(engine::PointerEventData& e) {
  if (!canCall) {
    ShowWaitTips();
    return;
  }
  if (delayOnClick) {
    if (lockInputInDelay && AllInputLock::Exists()) {
      AllInputLock::LockAllInput();
      // Records that this button took the lock, so that it later releases only a lock of its own,
      // and only once.
      holdsInputLock_ = true;
    }
    delayStartEvent.Invoke();
    delayStart = true;
    delayEventData = e;
    delayTimer = delayClickTime;
  } else {
    PlayClickSound();
    Button::OnPointerClick(e);
  }
  canCall = false;
  timer = clickInterval;
  Subscribe();
  // Reached only when no cool-down was running, so the label holds its real text and not a
  // count-down. Saving it again picks up a text set since Awake.
  if (text.get()) currentText = text->text();
  if (changeText)
    SetCaption(addWaitTime ? currentText + "(" + std::to_string(static_cast<int>(clickInterval)) + ")" : replaceText);
  if (disOnWait) set_interactable(false);
}

void CDButton::PlayClickSound() {
  if (buttonAudioType != ButtonAudioType::eNone) {
    GameCore::PlayButtonAudio(static_cast<int>(buttonAudioType));
    return;
  }
  if (!clickAudioClip.get()) return;
  if (engine::AudioSource* source = GameCore::audioSource()) source->PlayOneShot(clickAudioClip.get());
}

void CDButton::ShowWaitTips() {
  tooFastEvent.Invoke();
  // The cast drops the fraction: with 2.7 s left, {time} becomes "2秒".
  if (showTips) UIHelper::ShowTipes(ReplaceAll(tipsText, "{time}", std::to_string(static_cast<int>(timer)) + "秒"));
}

void CDButton::EUpdate() {
  const float dt = engine::Time::deltaTime();
  if (!canCall) {
    // Written before the frame time is taken off, so the first tick still shows the full interval;
    // during the last second it shows (0).
    if (changeText && addWaitTime) SetCaption(currentText + "(" + std::to_string(static_cast<int>(timer)) + ")");
    timer -= dt;
    if (timer <= 0) {
      timer = 0;
      canCall = true;
      if (text.get()) SetCaption(currentText);
      if (disOnWait) set_interactable(true);
    }
  }
  if (delayStart) {
    delayTimer -= dt;
    // Returning here keeps the button in the tick while the delay outlasts the cool-down. With an
    // interval of 0.5 s and a delay of 2 s, canCall is true again after 0.5 s but ticking goes on.
    if (delayTimer > 0) return;
    delayTimer = 0;
    delayStart = false;
    if (holdsInputLock_) {
      holdsInputLock_ = false;
      AllInputLock::UnLockAllInput();
    }
    // The lock is released and the stored click cleared before the handlers run, so a handler that
    // disables this button finds nothing left to drop.
    std::optional<engine::PointerEventData> pending = std::move(delayEventData);
    delayEventData.reset();
    if (pending) Button::OnPointerClick(*pending);
  }
  if (canCall) Unsubscribe();
}

void CDButton::SetCaption(const std::string& caption) {
  if (engine::Text* label = text.get()) label->set_text(caption);
}

void CDButton::Subscribe() {
  // The flag keeps a single entry in the tick; a second one would take the frame time off twice
  // per frame.
  if (subscribed_) return;
  GameTools::toolsUpdate() += H_Action<>(this, &CDButton::EUpdate);
  subscribed_ = true;
}

void CDButton::Unsubscribe() {
  if (!subscribed_) return;
  GameTools::toolsUpdate() -= H_Action<>(this, &CDButton::EUpdate);
  subscribed_ = false;
}

void CDButton::DropDelayedClick() {
  if (!delayStart) return;
  delayStart = false;
  delayTimer = 0;
  delayEventData.reset();
  if (holdsInputLock_) {
    holdsInputLock_ = false;
    AllInputLock::UnLockAllInput();
  }
}
