/*
 * Runs a panel inside a view: it collects the widgets below it, passes the open, close, lock and
 * unload steps on to them, and enters and leaves the view's panel stack. Init has to come first,
 * as it sets parenView and fills widgetDic, on which the later steps rely. ShowPanel and HidePanel
 * work through the view's Push, Peek and Pop and then run the callback tables, while the stack
 * events reach listeners set on the panel. After OnUnload no widget can be found until Init runs
 * again.
 */
#include "ui/framework/child_panel_base.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/dbg_manager.h"
#include "framework/core/type_name.h"
#include "ui/framework/h_ui_tools.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_widget_base.h"
#include "ui/framework/view_base.h"

ENGINE_REGISTER(H_UIFramework::ChildPanelBase);

namespace H_UIFramework {

void ChildPanelBase::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("panel", panel);
  v("onStackTop", onStackTop);
  v("onStackCover", onStackCover);
  v("onPopStack", onPopStack);
}

// Returns a copy, so a widget call that changes widgetDic does not disturb the caller's loop;
// entries whose widget is gone are left out.
std::vector<UIWidgetBase*> ChildPanelBase::RegisteredWidgets() const {
  std::vector<UIWidgetBase*> out;
  for (const auto& [name, widget] : widgetDic)
    if (UIWidgetBase* w = widget.get()) out.push_back(w);
  return out;
}

engine::Routine ChildPanelBase::Init(ViewBase* parent) {
  parenView = parent;
  std::vector<UIWidgetBase*> widgets = GetComponentsInChildren<UIWidgetBase>(true);
  widgetDic.clear();
  for (UIWidgetBase* widget : widgets) {
    widget->parent = this;
    const std::string name = widget->GetWidgetName();
    // The first widget of a name keeps the entry. A later one with the same name is logged and
    // still gets Init, but not OnInit or the open, close, lock and unload steps, since those go
    // through widgetDic.
    if (widgetDic.ContainsKey(name))
      DbgManager::LE("同名Widget:" + name);
    else
      widgetDic.insert_or_assign(name, engine::Ref<UIWidgetBase>(widget));
    engine::Routine init = widget->Init(parent);
    co_await std::move(init);
  }
  // A second pass, so that OnInit runs only after the widgets have been through Init and can be
  // looked up by name.
  for (UIWidgetBase* widget : RegisteredWidgets()) {
    engine::Routine onInit = widget->OnInit(parent);
    co_await std::move(onInit);
  }
}

// Empty hook for derived panels; MessagePanelBase, for one, wires its buttons in its override.
engine::Routine ChildPanelBase::OnInit(ViewBase*) { co_return; }

void ChildPanelBase::OnUnload() {
  parenView = nullptr;
  panel = nullptr;
  group = nullptr;
  onStackTop.RemoveAllListeners();
  onStackCover.RemoveAllListeners();
  onPopStack.RemoveAllListeners();
  // Has to come before the table is cleared, because RegisteredWidgets reads it.
  for (UIWidgetBase* widget : RegisteredWidgets()) widget->OnUnload();
  widgetDic.clear();
}

void ChildPanelBase::OnStackTop() {
  // Reordered before the event, so listeners already find the panel last among its siblings.
  transform()->SetAsLastSibling();
  onStackTop.Invoke();
}

void ChildPanelBase::OnStackCover() { onStackCover.Invoke(); }
void ChildPanelBase::OnPopStack() { onPopStack.Invoke(); }

void ChildPanelBase::OnViewOpen() {
  for (UIWidgetBase* widget : RegisteredWidgets()) widget->OnPanelOpen();
  // Told after the widgets have had their own call; a panel without a live view skips this notice.
  if (ViewBase* view = parenView.get()) UIHelper::CallPanelOpen(view->viewIDInt(), GetPanelName());
}

void ChildPanelBase::OnViewClose() {
  for (UIWidgetBase* widget : RegisteredWidgets()) {
    // Inactive widgets get no close call. An active one is deactivated here only if its own
    // OnPanelClose has not done so already, which avoids a second deactivation.
    if (!widget->isActive) continue;
    widget->OnPanelClose();
    if (widget->isActive) widget->DeactivateWidget();
  }
  if (ViewBase* view = parenView.get()) UIHelper::CallPanelClose(view->viewIDInt(), GetPanelName());
}

void ChildPanelBase::LockControl() {
  IsEnable = false;
  for (UIWidgetBase* widget : RegisteredWidgets()) widget->LockControl();
}

void ChildPanelBase::UnlockControl() {
  IsEnable = true;
  for (UIWidgetBase* widget : RegisteredWidgets()) widget->UnlockControl();
}

engine::Canvas* ChildPanelBase::GetPanel() {
  if (!panel) panel = GetComponent<engine::Canvas>();
  return panel.get();
}

engine::CanvasGroup* ChildPanelBase::GetCanvasGroup() {
  if (!group) group = GetComponent<engine::CanvasGroup>();
  return group.get();
}

// When there is no view or Push refuses, the canvas and InStack stay as they are, but the open
// callbacks run all the same.
void ChildPanelBase::ShowPanel() {
  ViewBase* view = parenView.get();
  if (view && view->Push(this)) {
    // Only a canvas set in the template or cached by GetPanel is shown here.
    if (engine::Canvas* canvas = panel.get()) H_UITools::ActiveUI(canvas, true);
    InStack = true;
  }
  onOpenEventDic.Run();
}

void ChildPanelBase::HidePanel() {
  ViewBase* view = parenView.get();
  // Pop acts on the top of the stack, so calling it for a covered panel would take off another
  // one. Such a panel, or one without a view, gets its pop event directly instead.
  if (view && view->Peek() == this)
    view->Pop();
  else
    OnPopStack();
  InStack = false;
  // Both tables run however the panel left the stack, close callbacks before hide callbacks.
  onCloseEventDic.Run();
  onHideEventDic.Run();
}

void ChildPanelBase::ActiveWidget(const std::string& widgetName) {
  if (UIWidgetBase* widget = GetWidget(widgetName))
    widget->ActiveWidget();
  else
    DbgManager::LogFormat("无法获取Widget:{0} form View:{1}", widgetName,
                          framework::DottedTypeName(GetType().name));
}

void ChildPanelBase::DeactivateWidget(const std::string& widgetName) {
  if (UIWidgetBase* widget = GetWidget(widgetName))
    widget->DeactivateWidget();
  else
    DbgManager::LogFormat("无法获取Widget:{0} form View:{1}", widgetName,
                          framework::DottedTypeName(GetType().name));
}

// Null for an unknown name as well as for an entry whose widget is gone, so callers need a single
// test.
UIWidgetBase* ChildPanelBase::GetWidget(const std::string& key) const {
  const auto* found = widgetDic.Find(key);
  return found ? found->get() : nullptr;
}

// The three tables share one counter, so an index is not reused between them: with the counter at
// 4, registering an open action and then a close action returns 5 and 6.
int ChildPanelBase::RegisterOnOpenEvent(H_Action<> action) {
  onOpenEventDic.Add(++eventIndex, std::move(action));
  return eventIndex;
}
int ChildPanelBase::RegisterOnCloseEvent(H_Action<> action) {
  onCloseEventDic.Add(++eventIndex, std::move(action));
  return eventIndex;
}
int ChildPanelBase::RegisterOnHideEvent(H_Action<> action) {
  onHideEventDic.Add(++eventIndex, std::move(action));
  return eventIndex;
}

// Looks the path up from this panel's own transform; a missing child is logged and gives null,
// which callers have to check.
engine::GameObject* ChildPanelBase::F(const std::string& path) const {
  engine::Transform* child = transform()->Find(path);
  if (!child) {
    engine::Log::Error("FindChild::" + path + "::IsNull", this);
    return nullptr;
  }
  return child->gameObject();
}

}  // namespace H_UIFramework
