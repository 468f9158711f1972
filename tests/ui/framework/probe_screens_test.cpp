// The probe screens of these tests (no test cases here; the name puts it in the test binary).
#include "probe_screens.h"

#include <stdexcept>

#include "ui/framework/ui_manager.h"

namespace uifw_test {

using testing_support::Note;

// ---- the probe screen ----

engine::Routine ProbeView::Init(H_UIFramework::IViewManager* m, uint32_t id) {
  // Noted on both sides of the base routine, so that anything written while the base is at work
  // falls between view.init and view.inited.
  Note("view.init");
  engine::Routine base = ViewBase::Init(m, id);
  co_await std::move(base);
  Note("view.inited");
}

// The co_return makes this a coroutine that ends without waiting for anything, so the routine only
// records that it was reached.
engine::Routine ProbeView::OnInit() {
  Note("view.onInit");
  co_return;
}

// The base runs first, so its own effects are in place when the line is written.
void ProbeView::OnOpenView(int param) {
  ViewBase::OnOpenView(param);
  Note("view.open:" + std::to_string(param));
}

void ProbeView::OnCloseView() {
  ViewBase::OnCloseView();
  Note("view.close");
}

void ProbeView::OnDactiveView(bool release) {
  // Written before the base call, unlike the open and close lines, so it stands ahead of anything
  // the base sets off. The suffix records whether the view is to be released or kept.
  Note(std::string("view.deactivate:") + (release ? "release" : "keep"));
  ViewBase::OnDactiveView(release);
}

void ProbeView::OnDestroy() {
  // Noted while the view is still whole, before the base takes it down.
  Note("view.destroyed");
  ViewBase::OnDestroy();
}

// All five go under one message name, in this order, so one message can be tried against each kind
// of argument.
void ProbeView::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("Fw_Msg", &ProbeView::OnMsgInt);
  t.Add("Fw_Msg", &ProbeView::OnMsg);
  t.Add("Fw_Msg", &ProbeView::OnMsgFloat);
  t.Add("Fw_Msg", &ProbeView::OnMsgString);
  t.Add("Fw_Msg", &ProbeView::OnMsgRecord);
}

void ProbeManager::UnloadView(uint32_t id) {
  // The check comes before the base call, which may drop the view. An unload without a view is
  // passed on but leaves no line.
  if (View()) Note("manager.unload");
  StandardManager::UnloadView(id);
}

void ProbeManager::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("Fw_Msg", &ProbeManager::OnMsg);
}

// The three stack hooks let the base act first and then write the line, so the journal shows panel
// events in the order in which the base finished them.
void ProbePanel::OnStackTop() {
  ChildPanelBase::OnStackTop();
  Note("panel.top:" + GetPanelName());
}
void ProbePanel::OnStackCover() {
  ChildPanelBase::OnStackCover();
  Note("panel.cover:" + GetPanelName());
}
void ProbePanel::OnPopStack() {
  ChildPanelBase::OnPopStack();
  Note("panel.pop:" + GetPanelName());
}
engine::Routine ProbePanel::OnInit(H_UIFramework::ViewBase*) {
  Note("panel.onInit:" + GetPanelName());
  co_return;
}
void ProbePanel::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("Fw_Msg", &ProbePanel::OnMsg);
}

// Unlike the view, the widget notes only the end of its initialisation, once the awaited base
// routine is done.
engine::Routine ProbeWidget::Init(H_UIFramework::ViewBase* parent) {
  engine::Routine base = UIWidgetBase::Init(parent);
  co_await std::move(base);
  Note("widget.init:" + GetWidgetName());
}
engine::Routine ProbeWidget::OnInit(H_UIFramework::ViewBase*) {
  Note("widget.onInit:" + GetWidgetName());
  co_return;
}
void ProbeWidget::OnActiveWidget() {
  UIWidgetBase::OnActiveWidget();
  Note("widget.active:" + GetWidgetName());
}
void ProbeWidget::OnDeactivateWidget() {
  // Deactivation and hiding write separate lines, since a widget with a hide delay reaches the
  // second one only some frames later.
  UIWidgetBase::OnDeactivateWidget();
  Note("widget.deactivate:" + GetWidgetName());
}
void ProbeWidget::HideWidget() {
  UIWidgetBase::HideWidget();
  Note("widget.hide:" + GetWidgetName());
}
void ProbeWidget::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("Fw_Msg", &ProbeWidget::OnMsg);
}

// ---- the failing screens ----

engine::Routine PlainView::Init(H_UIFramework::IViewManager* m, uint32_t id) {
  engine::Routine base = ViewBase::Init(m, id);
  co_await std::move(base);
  // Both conditions are needed because other managers use this view too. The throw comes after the
  // base has finished, so creation breaks late, and since this is a coroutine the exception goes
  // to its promise and not straight to the caller.
  if (dynamic_cast<ThrowingManager*>(m) && Switches().throwInInit)
    throw std::runtime_error("init broke");
}

void PlainView::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("Fw_Msg", &PlainView::OnMsg);
}

// The constructors are defined here, one for each manager that the header's macro declared; each
// installs its path and its view name.
MissingTemplateManager::MissingTemplateManager() { Install("UI/UI_FwMissing/Nothing", kViewName); }
BadLayerManager::BadLayerManager() {
  Install("UI/UI_FwPlain/UI_FwPlain", kViewName);
  // The template is a good one; only the layer key 42, outside the accepted twenty, is meant to
  // stop this screen.
  H_UIFramework::UIManager::Instance().SetViewLayer(kViewName, 42);
}
NoViewManager::NoViewManager() { Install("UI/UI_FwNoView/UI_FwNoView", kViewName); }
ThrowingManager::ThrowingManager() { Install("UI/UI_FwPlain/UI_FwPlain", kViewName); }
PlainManager::PlainManager() { Install("UI/UI_FwPlain/UI_FwPlain", kViewName); }

// Each class in the header that carries ENGINE_OBJECT has its line here, so a new probe class
// needs one as well.
ENGINE_REGISTER(ProbeView);
ENGINE_REGISTER(ProbeManager);
ENGINE_REGISTER(ProbePanel);
ENGINE_REGISTER(ProbeWidget);
ENGINE_REGISTER(PlainView);
ENGINE_REGISTER(MissingTemplateManager);
ENGINE_REGISTER(BadLayerManager);
ENGINE_REGISTER(NoViewManager);
ENGINE_REGISTER(ThrowingManager);
ENGINE_REGISTER(PlainManager);
// Limited to the classes that define RegisterNotificationHandlers. The failing managers have no
// handlers of their own and are left out.
NHANDLE_REGISTER(ProbeView);
NHANDLE_REGISTER(ProbeManager);
NHANDLE_REGISTER(ProbePanel);
NHANDLE_REGISTER(ProbeWidget);
NHANDLE_REGISTER(PlainView);

// ---- managers that only make Init_UI longer ----

#define UIFW_PACING_MANAGER(N)                                                   \
  class PacingManager##N : public StandardManager<PacingManager##N, PlainView> { \
    ENGINE_OBJECT(uifw_test::PacingManager##N, StandardManager)                  \
    PacingManager##N() { Install("UI/UI_FwPace/Nothing", "UI_FwPace" #N); }      \
  };                                                                             \
  ENGINE_REGISTER(PacingManager##N);
// The numbers run from 00 to 25, which makes 26, and have to stay in step with kPacingManagers.
// The macro only pastes and quotes them, so 08 and 09 are fine although they would be invalid as
// octal numbers. Each use ends without a semicolon because the macro brings its own.
UIFW_PACING_MANAGER(00)
UIFW_PACING_MANAGER(01) UIFW_PACING_MANAGER(02) UIFW_PACING_MANAGER(03) UIFW_PACING_MANAGER(04)
    UIFW_PACING_MANAGER(05) UIFW_PACING_MANAGER(06) UIFW_PACING_MANAGER(07) UIFW_PACING_MANAGER(08)
        UIFW_PACING_MANAGER(09) UIFW_PACING_MANAGER(10) UIFW_PACING_MANAGER(11)
            UIFW_PACING_MANAGER(12) UIFW_PACING_MANAGER(13) UIFW_PACING_MANAGER(14)
                UIFW_PACING_MANAGER(15) UIFW_PACING_MANAGER(16) UIFW_PACING_MANAGER(17)
                    UIFW_PACING_MANAGER(18) UIFW_PACING_MANAGER(19) UIFW_PACING_MANAGER(20)
                        UIFW_PACING_MANAGER(21) UIFW_PACING_MANAGER(22) UIFW_PACING_MANAGER(23)
                            UIFW_PACING_MANAGER(24) UIFW_PACING_MANAGER(25)
#undef UIFW_PACING_MANAGER

}  // namespace uifw_test
