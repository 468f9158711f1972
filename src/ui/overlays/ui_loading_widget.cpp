/*
 * Drives the start-up loading bar from the UI manager's progress hook. Activation subscribes the
 * handler, logs missing parts and sends a first report of 0; deactivation and destruction both
 * unsubscribe. A report reaches motion_ only while the screen named by kScreenName is shown.
 */
#include "ui/overlays/ui_loading_widget.h"

#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"

ENGINE_REGISTER(UI_Loading_Widget);

void UI_Loading_Widget::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("Progress", Progress);
  v("progressText", progressText);
  v("backgroud", backgroud);
  v("pointer", pointer);
}

overlays::LoadingBarParts UI_Loading_Widget::Parts() const {
  return {Progress.get(), progressText.get(), backgroud.get(), pointer.get()};
}

void UI_Loading_Widget::OnActiveWidget() {
  auto& hook = H_UIFramework::UIManager::OnPropressUpdate();
  // Never twice, whatever order activations and deactivations come in.
  hook -= Handler();
  hook += Handler();
  UIWidgetBase::OnActiveWidget();
  overlays::CheckLoadingBarParts(Parts(), name());
  OnPropressUpdate("", "", 0, false, 0);
}

void UI_Loading_Widget::OnDeactivateWidget() {
  UIWidgetBase::OnDeactivateWidget();
  H_UIFramework::UIManager::OnPropressUpdate() -= Handler();
}

void UI_Loading_Widget::OnDestroy() {
  // Covers a widget destroyed while still active; without it the hook would keep a handler bound
  // to a dead object.
  H_UIFramework::UIManager::OnPropressUpdate() -= Handler();
  UIWidgetBase::OnDestroy();
}

void UI_Loading_Widget::OnPropressUpdate(const std::string&, const std::string&, float value, bool,
                                         float) {
  if (!UIHelper::IsShow(kScreenName)) return;
  motion_.Show(Parts(), value);
}
