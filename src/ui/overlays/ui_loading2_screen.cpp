/*
 * Connects the loading view to the UI manager's progress hook and draws what it reports. Opening
 * the view subscribes its handler and resets the bar, and hiding or destroying it unsubscribes
 * again. Reports that arrive while the screen is shown go through OnPropressUpdate to the bar
 * motion. The manager sets the layer and passes open and hide on to the view.
 */
#include "ui/overlays/ui_loading2_screen.h"

#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(UI_Loading2Manager);
ENGINE_REGISTER(UI_Loading2View);

UI_Loading2Manager::UI_Loading2Manager() {
  H_UIFramework::UIManager::Instance().SetViewLayer(kViewName, kLayer);
  Install("UI/UI_Loading2/UI_Loading2", kViewName);
}

void UI_Loading2Manager::OpenView(uint32_t viewID, int param) {
  ViewMBase::OpenView(viewID, param);
  if (UI_Loading2View* view = View()) view->CallShowView(param);
}

void UI_Loading2Manager::HideView(uint32_t viewID, bool isMemoryRelease) {
  UI_Loading2View* view = View();
  ViewMBase::HideView(viewID, isMemoryRelease);
  if (view) view->CallHideView();
}

void UI_Loading2View::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("Progress", Progress);
  v("progressText", progressText);
  v("backgroud", backgroud);
  v("pointer", pointer);
}

overlays::LoadingBarParts UI_Loading2View::Parts() const {
  return {Progress.get(), progressText.get(), backgroud.get(), pointer.get()};
}

engine::Routine UI_Loading2View::Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) {
  // Logs gaps in the template without stopping Init; the bar motion skips the parts that are null.
  overlays::CheckLoadingBarParts(Parts(), name());
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = ViewBase::Init(managerBase, viewID);
  co_await std::move(base);
}

void UI_Loading2View::OnOpenView(int param) {
  auto& hook = H_UIFramework::UIManager::OnPropressUpdate();
  // Removing first keeps it to one registration however often the view opens.
  hook -= Handler();
  hook += Handler();
  ViewBase::OnOpenView(param);
  // Clears what the last opening left on the bar: a drop to 0 snaps, so no tween is seen running
  // back.
  OnPropressUpdate("", "", 0, false, 0);
}

void UI_Loading2View::CallHideView() {
  ViewBase::CallHideView();
  H_UIFramework::UIManager::OnPropressUpdate() -= Handler();
}

void UI_Loading2View::OnDestroy() {
  // The handler is bound to this object, so it has to leave the hook before the object goes, even
  // when the view is destroyed without being hidden first.
  H_UIFramework::UIManager::OnPropressUpdate() -= Handler();
  ViewBase::OnDestroy();
}

void UI_Loading2View::OnPropressUpdate(const std::string&, const std::string&, float value, bool,
                                       float) {
  if (!UIHelper::IsShow(UI_Loading2Manager::kViewName)) return;
  motion_.Show(Parts(), value);
}
