/*
 * Gathers tween components in Awake and plays or pauses those whose group equals tweenGroup. A
 * play starts the matching members, raises the event for its direction and, if callOnPlayFinish is
 * set, schedules OnFinish. The wait before OnFinish comes from the HTween members alone. Playing a
 * given group first stores its number, which Pause then uses as well.
 */
#include "ui/tween/h_play_tween.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/transform.h"
#include "framework/core/dbg_manager.h"
#include "framework/tasks/game_tools.h"
#include "ui/tween/h_tween.h"

ENGINE_REGISTER(HPlayTween);

void HPlayTween::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("tweenTarget", tweenTarget);
  v("tweenGroup", tweenGroup);
  v("isGetTweenOnChild", isGetTweenOnChild);
  v("AutoPlay", AutoPlay);
  v("onPlayForward", onPlayForward);
  v("onPlayBackward", onPlayBackward);
  v("callOnPlayFinish", callOnPlayFinish);
  v("OnFinish", OnFinish);
}

// The table takes wrappers with one signature each, because PlayForward and PlayBackward are
// overloaded and their bare names would be ambiguous.
void HPlayTween::RegisterMethods(engine::MethodTable& t) {
  t.Add("PlayForward", &HPlayTween::PlayForwardByName);
  t.Add("PlayBackward", &HPlayTween::PlayBackwardByName);
  t.Add("PlayForwardGroup", &HPlayTween::PlayForwardGroup);
  t.Add("PlayBackwardGroup", &HPlayTween::PlayBackwardGroup);
  t.Add("Pause", &HPlayTween::Pause);
}

void HPlayTween::Awake() {
  // Emptied first, so that a repeated call does not list members twice.
  Tweens.clear();
  // Listed targets take precedence: isGetTweenOnChild counts only when the list is empty.
  if (tweenTarget.empty()) {
    if (!isGetTweenOnChild) {
      for (HAnimationMonoBehaviour* member : gameObject()->GetComponents<HAnimationMonoBehaviour>())
        Tweens.emplace_back(member);
      return;
    }
    // Waking may run while this object is being activated, before its children count as active
    // in the hierarchy; so the active flags up to this object decide.
    for (HAnimationMonoBehaviour* member : gameObject()->GetComponentsInChildren<HAnimationMonoBehaviour>(true))
      if (ActiveBelowThis(member->transform())) Tweens.emplace_back(member);
    return;
  }
  for (const auto& target : tweenTarget) {
    if (!target.get()) continue;
    for (HAnimationMonoBehaviour* member : target->GetComponents<HAnimationMonoBehaviour>()) Tweens.emplace_back(member);
  }
}

// Climbs from the member's object towards this one and fails at the first inactive object. This
// object's own flag is not tested, so a member on it always passes.
bool HPlayTween::ActiveBelowThis(const engine::Transform* node) const {
  for (; node && node != transform(); node = node->parent())
    if (!node->gameObject()->activeSelf()) return false;
  return true;
}

void HPlayTween::OnEnable() {
  if (AutoPlay) Play(true);
}

void HPlayTween::Play(bool forward) {
  float finishTime = 0;
  bool matched = false;
  // Loops over a copy, because a member's Play can raise events whose handlers might change
  // Tweens.
  for (const auto& ref : std::vector(Tweens)) {
    HAnimationMonoBehaviour* member = ref.get();
    if (!member || member->TweenGroup() != tweenGroup) continue;
    matched = true;
    member->Play(forward);
    // Keeps the longest delay plus duration: members with 0.5 + 1 and 0 + 2 seconds give 2.
    // Members of other types add no time.
    if (auto* valueTween = dynamic_cast<HTween*>(member))
      finishTime = std::max(finishTime, valueTween->delay + valueTween->duration);
  }
  if (!matched) {
    engine::Log::Info(gameObject()->name() + "::没有找到相同值,默认播放第一顺位", this);
    if (!Tweens.empty())
      if (HAnimationMonoBehaviour* first = Tweens.front().get()) first->Play(forward);
  }
  (forward ? onPlayForward : onPlayBackward).Invoke(tweenGroup);
  if (!callOnPlayFinish) return;
  // Zero means that no matching HTween had a delay or a duration. It is logged, and the event is
  // still scheduled.
  if (finishTime == 0) DbgManager::LE("CallTime是0", this);
  GameTools::DelayInvoke(H_Action<>(this, &HPlayTween::CallEvent), finishTime);
}

void HPlayTween::PlayForward(int group) {
  tweenGroup = group;
  Play(true);
}

void HPlayTween::PlayBackward(int group) {
  tweenGroup = group;
  Play(false);
}

void HPlayTween::Pause() {
  for (const auto& ref : std::vector(Tweens))
    if (HAnimationMonoBehaviour* member = ref.get(); member && member->TweenGroup() == tweenGroup) member->Pause();
}

void HPlayTween::CallEvent() { OnFinish.Invoke(); }
