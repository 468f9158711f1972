#pragma once
#include "ui/framework/ui_widget_base.h"

// A bar widget of the in-run HUD; it adds nothing to the widget base yet.
class MPlayBar : public UIWidgetBase {
  ENGINE_OBJECT(MPlayBar, UIWidgetBase)

  engine::Routine Init(H_UIFramework::ViewBase* parentView) override;
};
