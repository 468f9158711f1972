#pragma once
#include "engine/scene/behaviour.h"
#include "ui/framework/ui_event_owner.h"
#include "ui/tween/h_play_tween.h"

// Plays group 0 of its object's HPlayTween when its owner opens and group 1 when it closes.
class HTweenUIHelper : public engine::Behaviour {
  ENGINE_OBJECT(HTweenUIHelper, engine::Behaviour)

  void Awake() override;
  void OnDestroy() override;
  void OnOpen();
  void OnClose();

  engine::Ref<H_UIFramework::ViewBase> viewBase;
  engine::Ref<UIWidgetBase> widgetBase;
  engine::Ref<H_UIFramework::ChildPanelBase> panelBase;
  engine::Ref<HPlayTween> playTween;
  int openRegID = 0;
  int closeRegID = 0;
};
