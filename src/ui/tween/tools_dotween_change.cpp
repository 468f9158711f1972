/*
 * Scales and fades a UI object when its owner opens or closes, along with an optional separate
 * mask. Awake settles the canvas groups and copies the duration into the owner's hide delay.
 * OnOpen and OnClose pass opposite start and end values to Animate, which first drops the tweens
 * of the previous run. The six tween handles are shared by both directions, so that an open and a
 * close do not drive the same object together.
 */
#include "ui/tween/tools_dotween_change.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "ui/framework/child_panel_base.h"
#include "ui/framework/ui_widget_base.h"
#include "ui/framework/view_base.h"
#include "ui/tween/ui_common_tween.h"

ENGINE_REGISTER(UICommonTween);

namespace {
// Fast start, easing out.
engine::AnimationCurve DefaultCurve() { return engine::AnimationCurve({engine::Keyframe(0, 0, 0, 2), engine::Keyframe(1, 1, 0, 0)}); }
}  // namespace

ToolsDotweenChange::ToolsDotweenChange()
    : openSizeCurve(DefaultCurve()),
      closeSizeCurve(DefaultCurve()),
      openAlphaCurve(DefaultCurve()),
      closeAlphaCurve(DefaultCurve()) {}

void ToolsDotweenChange::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("maskCanvasGroup", maskCanvasGroup);
  v("closeSize", closeSize);
  v("openSize", openSize);
  v("duration", duration);
  v("openSizeCurve", openSizeCurve);
  v("closeSizeCurve", closeSizeCurve);
  v("closeAlpha", closeAlpha);
  v("openAlpha", openAlpha);
  v("openAlphaCurve", openAlphaCurve);
  v("closeAlphaCurve", closeAlphaCurve);
}

void ToolsDotweenChange::Awake() {
  canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
  // A mask that is the object's own canvas group is dropped, otherwise two tweens would fade the
  // same group.
  if (maskCanvasGroup.get() && maskCanvasGroup.get() == canvasGroup.get()) maskCanvasGroup = {};
  UIEventAudio::Awake();
  // Reads the owner references of the base class, so it stays after the base Awake.
  SetOwnerHideDelay();
}

// Picks the owner in the order widget, panel, view. The delay is a copy taken in Awake, so
// changing `duration` later alters the tweens but not the time the owner waits.
void ToolsDotweenChange::SetOwnerHideDelay() {
  auto* enclosingView = gameObject()->GetComponentInParent<H_UIFramework::ViewBase>(true);
  if (UIWidgetBase* widget = widgetBase.get()) {
    widget->delayHideUITime = duration;
    // The surrounding view has to wait as well, or hiding it could cut short the closing animation
    // of the widget inside it.
    if (enclosingView) enclosingView->delayHideUITime = duration;
  } else if (H_UIFramework::ChildPanelBase* panel = panelBase.get()) {
    panel->delayHideTime = duration;
    if (enclosingView) enclosingView->delayHideUITime = duration;
  } else if (H_UIFramework::ViewBase* view = viewBase.get()) {
    view->delayHideUITime = duration;
  }
}

void ToolsDotweenChange::KillAll() {
  for (engine::TweenPtr* t : {&openSizeTween, &openAlphaTween, &closeSizeTween, &closeAlphaTween, &openMaskAlphaTween,
                              &closeMaskAlphaTween}) {
    if (*t && (*t)->IsActive()) (*t)->Kill(false);
    // Handles are cleared even when their tween is no longer active, so none is left pointing at
    // an old run.
    t->reset();
  }
}

void ToolsDotweenChange::Animate(const engine::Vector3& sizeFrom, const engine::Vector3& sizeTo,
                                 const engine::AnimationCurve& sizeCurve, float alphaFrom, float alphaTo,
                                 const engine::AnimationCurve& alphaCurve, engine::TweenPtr& sizeTween,
                                 engine::TweenPtr& alphaTween, engine::TweenPtr& maskTween) {
  // Must come before the new tweens are stored: the three tween parameters refer to members that
  // this call resets.
  KillAll();
  // The start value is applied at once, whatever the object shows now. A close that interrupts a
  // half-finished open therefore begins at openSize.
  transform()->set_localScale(sizeFrom);
  sizeTween = engine::Tweens::Scale(transform(), sizeTo, duration);
  sizeTween->SetEase(sizeCurve)->SetUpdate(true);
  if (engine::CanvasGroup* group = canvasGroup.get()) {
    group->set_alpha(alphaFrom);
    alphaTween = engine::Tweens::Fade(group, alphaTo, duration);
    alphaTween->SetEase(alphaCurve)->SetUpdate(true);
  } else {
    // Only the object's own fade is lost here; the scale tween and the mask fade still run.
    engine::Log::Error(gameObject()->name() + ": the open and close animation needs a canvas group", this);
  }
  if (engine::CanvasGroup* mask = maskCanvasGroup.get()) {
    // The mask shares the alpha range and curve of the object, not values of its own.
    mask->set_alpha(alphaFrom);
    maskTween = engine::Tweens::Fade(mask, alphaTo, duration);
    maskTween->SetEase(alphaCurve)->SetUpdate(true);
  }
}

void ToolsDotweenChange::OnOpen() {
  UIEventAudio::OnOpen();
  Animate(closeSize, openSize, openSizeCurve, closeAlpha, openAlpha, openAlphaCurve, openSizeTween, openAlphaTween,
          openMaskAlphaTween);
}

void ToolsDotweenChange::OnClose() {
  UIEventAudio::OnClose();
  // With the default values this goes from scale 1 and alpha 1 to scale 0.8 and alpha 0 in 0.3 s.
  Animate(openSize, closeSize, closeSizeCurve, openAlpha, closeAlpha, closeAlphaCurve, closeSizeTween,
          closeAlphaTween, closeMaskAlphaTween);
}
