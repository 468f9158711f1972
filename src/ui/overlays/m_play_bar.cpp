/*
 * Forwards Init to the widget base and awaits its routine.
 */
#include "ui/overlays/m_play_bar.h"

ENGINE_REGISTER(MPlayBar);

engine::Routine MPlayBar::Init(H_UIFramework::ViewBase* view) {
  engine::Routine base = UIWidgetBase::Init(view);
  co_await std::move(base);
}
