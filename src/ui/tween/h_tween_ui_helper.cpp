/*
 * Links the opening and closing of a UI owner to the tween groups on the same object. Awake finds
 * the player and registers both handlers, and OnDestroy uses the stored owner references and ids
 * to unregister them.
 */
#include "ui/tween/h_tween_ui_helper.h"

#include "engine/scene/game_object.h"

ENGINE_REGISTER(HTweenUIHelper);

void HTweenUIHelper::Awake() {
  playTween = gameObject()->GetComponent<HPlayTween>();
  UIEventOwner owner = UIEventOwner::Find(*this);
  // With no owner nothing is registered, so neither handler is called from here on by an owner
  // event.
  if (owner.empty()) return;
  widgetBase = owner.widgetBase;
  panelBase = owner.panelBase;
  viewBase = owner.viewBase;
  owner.Register(H_Action<>(this, &HTweenUIHelper::OnOpen), H_Action<>(this, &HTweenUIHelper::OnClose), openRegID,
                 closeRegID);
}

void HTweenUIHelper::OnDestroy() { UIEventOwner{widgetBase, panelBase, viewBase}.Unregister(openRegID, closeRegID); }

void HTweenUIHelper::OnOpen() {
  // A missing player is tolerated: the event then plays nothing.
  if (HPlayTween* play = playTween.get()) play->PlayForward(0);
}

void HTweenUIHelper::OnClose() {
  if (HPlayTween* play = playTween.get()) play->PlayForward(1);
}
