/*
 * Runs a widget's life from Init through activation, deactivation and hiding to OnUnload.
 * Activation and deactivation each update the flags, tell the hot components, fire the bound
 * events and registered callbacks, and report to UIHelper if there is an owning view. Hiding is a
 * separate step that may come later than deactivation, by way of a delayed call.
 */
#include "ui/framework/ui_widget_base.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/dbg_manager.h"
#include "framework/tasks/game_tools.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/view_base.h"

ENGINE_REGISTER(UIWidgetBase);

void UIWidgetBase::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("disColor", disColor);
  v("activeOnPanelOpen", activeOnPanelOpen);
  v("displayOnActive", displayOnActive);
  v("delayHideUITime", delayHideUITime);
  v("onWidgetActive", onWidgetActive);
  v("onWidgetUnActive", onWidgetUnActive);
}

void UIWidgetBase::RegisterMethods(engine::MethodTable& t) {
  t.Add("ShowViewInEditor", &UIWidgetBase::ShowViewInEditor);
  t.Add("ShowViewInEditorParam1", &UIWidgetBase::ShowViewInEditorParam1);
  t.Add("ShowViewInEditorParam2", &UIWidgetBase::ShowViewInEditorParam2);
  t.Add("ShowViewInEditorParam3", &UIWidgetBase::ShowViewInEditorParam3);
  t.Add("ShowViewInEditorParam4", &UIWidgetBase::ShowViewInEditorParam4);
  t.Add("HideViewInEditor", &UIWidgetBase::HideViewInEditor);
  t.Add("ShowErrorTipsInEditor", &UIWidgetBase::ShowErrorTipsInEditor);
  t.Add("ActiveWidget", &UIWidgetBase::ActiveWidget);
  t.Add("DeactivateWidget", &UIWidgetBase::DeactivateWidget);
}

engine::Routine UIWidgetBase::Init(H_UIFramework::ViewBase* view) {
  // Made anew on each Init, since OnUnload destroys it.
  hotComponents = std::make_unique<HotComponents>();
  parentView = view;
  maskableGraphics.clear();
  canvasGroup = GetComponent<engine::CanvasGroup>();
  canvas = GetComponent<engine::Canvas>();
  selfRectTransform = dynamic_cast<engine::RectTransform*>(transform());
  // Such a widget starts invisible and lets pointer events through until ActiveWidget shows it.
  if (displayOnActive && canvasGroup) {
    canvasGroup->set_alpha(0);
    canvasGroup->set_blocksRaycasts(false);
  }
  co_return;
}

engine::Routine UIWidgetBase::OnInit(H_UIFramework::ViewBase*) { co_return; }

void UIWidgetBase::UpdateCanvas() {
  if (engine::Canvas* c = canvas.get()) {
    c->set_enabled(false);
    c->set_enabled(true);
  }
}

void UIWidgetBase::OnUnload() {
  parentView = nullptr;
  parent = nullptr;
  // The components are cleared before their holder is destroyed; the pointer is null if Init never
  // ran.
  if (hotComponents) hotComponents->ClearAll();
  hotComponents.reset();
  onWidgetActive.RemoveAllListeners();
  onWidgetUnActive.RemoveAllListeners();
  maskableGraphics.clear();
}

void UIWidgetBase::LockControl() {
  IsEnable = false;
  for (auto& g : maskableGraphics)
    if (engine::Graphic* graphic = g.get()) {
      graphic->set_raycastTarget(false);
      // Darkens by subtraction, and UnlockControl adds the same amount back: with the default
      // disColor a channel of 1.0 goes to 0.8 and returns, and alpha is unchanged. disColor must
      // therefore stay the same between the two calls.
      graphic->set_color(graphic->color() - disColor);
    }
}

void UIWidgetBase::UnlockControl() {
  IsEnable = true;
  for (auto& g : maskableGraphics)
    if (engine::Graphic* graphic = g.get()) {
      graphic->set_raycastTarget(true);
      graphic->set_color(graphic->color() + disColor);
    }
}

void UIWidgetBase::OnPanelOpen() {
  // A widget already active is left alone, so its events do not fire twice.
  if (activeOnPanelOpen && !isActive) ActiveWidget();
}

void UIWidgetBase::OnPanelClose() {
  // Applies to widgets activated on request too, not only to those that opened with the panel.
  if (isActive) DeactivateWidget();
}

int UIWidgetBase::ViewIdOfOwner() const { return parentView ? parentView->viewIDInt() : 0; }

void UIWidgetBase::ActiveWidget() {
  // A hide still pending from an earlier deactivation would otherwise blank the widget after it
  // became active again.
  GameTools::CanelDelayInovke(HideKey());
  isActive = true;
  // isActive is already true when the callbacks run, but isDisplay and the canvas group change
  // only after them.
  OnActiveWidget();
  isDisplay = true;
  if (displayOnActive && canvasGroup) {
    canvasGroup->set_blocksRaycasts(true);
    canvasGroup->set_alpha(1);
  }
}

void UIWidgetBase::OnActiveWidget() {
  if (hotComponents) hotComponents->SetActive(true, 0);
  onWidgetActive.Invoke();
  onActiveEventDic.Run();
  // Reported last, after the widget's own events; a widget with no owning view reports nothing.
  if (parentView) UIHelper::CallWidgetOpen(ViewIdOfOwner(), GetWidgetName());
}

void UIWidgetBase::DeactivateWidget() {
  // Without displayOnActive the widget is deactivated but stays visible, and HideWidget is not
  // called from here.
  if (displayOnActive) {
    // With no delay the hide callbacks run before isActive turns false and before the deactivation
    // events; with a delay they come after both.
    if (delayHideUITime == 0)
      HideWidget();
    else
      GameTools::DelayInvoke(HideKey(), H_Action<>(this, [this] { HideWidget(); }),
                             delayHideUITime);
  }
  isActive = false;
  OnDeactivateWidget();
  if (parentView) UIHelper::CallWidgetClose(ViewIdOfOwner(), GetWidgetName());
}

void UIWidgetBase::OnDeactivateWidget() {
  onWidgetUnActive.Invoke();
  // The hot components receive the same delay as the widget's own hide.
  if (hotComponents) hotComponents->SetActive(false, delayHideUITime);
  onDeactivateEventDic.Run();
}

void UIWidgetBase::HideWidget() {
  isDisplay = false;
  // The hide callbacks run while the canvas group still has its old alpha.
  onHideeEventDic.Run();
  if (parentView) UIHelper::CallWidgetHide(ViewIdOfOwner(), GetWidgetName());
  if (canvasGroup) {
    canvasGroup->set_blocksRaycasts(false);
    canvasGroup->set_alpha(0);
  }
}

int UIWidgetBase::RegisterActiveEvent(H_Action<> action) {
  // The counter rises before use, so the first ID is 1. All three tables share it, so no two
  // registrations in one widget get the same ID, but each must be removed from the table it was
  // added to.
  onActiveEventDic.Add(++eventIndex, std::move(action));
  return eventIndex;
}
int UIWidgetBase::RegisterDeactivateEvent(H_Action<> action) {
  onDeactivateEventDic.Add(++eventIndex, std::move(action));
  return eventIndex;
}
int UIWidgetBase::RegisterOnHideEvent(H_Action<> action) {
  onHideeEventDic.Add(++eventIndex, std::move(action));
  return eventIndex;
}

engine::GameObject* UIWidgetBase::F(const std::string& path) const {
  engine::Transform* child = transform()->Find(path);
  // A path that finds nothing is logged as an error and gives null.
  if (!child) {
    engine::Log::Error("FindChild::" + path + "::IsNull", this);
    return nullptr;
  }
  return child->gameObject();
}

void UIWidgetBase::ShowViewInEditor(const std::string& viewName) {
  // This variant and the four numbered ones differ only in the parameter they pass, 0 to 4, so
  // that an event carrying just a view name can choose it.
  UIHelper::ShowView(viewName, 0);
}
void UIWidgetBase::ShowViewInEditorParam1(const std::string& viewName) {
  UIHelper::ShowView(viewName, 1);
}
void UIWidgetBase::ShowViewInEditorParam2(const std::string& viewName) {
  UIHelper::ShowView(viewName, 2);
}
void UIWidgetBase::ShowViewInEditorParam3(const std::string& viewName) {
  UIHelper::ShowView(viewName, 3);
}
void UIWidgetBase::ShowViewInEditorParam4(const std::string& viewName) {
  UIHelper::ShowView(viewName, 4);
}
void UIWidgetBase::HideViewInEditor(const std::string& viewName) {
  UIHelper::HideView(viewName, false);
}
void UIWidgetBase::ShowErrorTipsInEditor(const std::string& tips) { UIHelper::ShowTipes(tips); }
