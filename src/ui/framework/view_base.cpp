/*
 * Carries a screen view from set-up through show, close and deactivate to unload and destruction.
 * Init must run first: it fills the panel and widget tables by name and binds the handler tables,
 * and the later steps walk the first two through RegisteredPanels and RegisteredWidgets. Closing
 * and hiding are separate steps: CallHideView stops input and tells the children, while
 * DactiveView turns the canvas off or unloads the view, at once or after a delay. That delayed
 * call and its cancellation in OnOpenView meet through delayHideViewKey.
 */
#include "ui/framework/view_base.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/events/graphic_raycaster.h"
#include "engine/ui/graphics/graphic.h"
#include "framework/bus/gate.h"
#include "framework/core/dbg_manager.h"
#include "framework/core/type_name.h"
#include "framework/resources/instance_helper.h"
#include "framework/tasks/game_tools.h"
#include "ui/framework/child_panel_base.h"
#include "ui/framework/common_view_mediator.h"
#include "ui/framework/h_ui_tools.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_widget_base.h"
#include "ui/framework/view_id.h"

ENGINE_REGISTER(H_UIFramework::ViewBase);

namespace H_UIFramework {

// The base class's fields are visited first. Members not listed here keep their defaults until
// Init, a getter or a setter fills them.
void ViewBase::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("asyncResourceItems", asyncResourceItems);
  v("delayHideUITime", delayHideUITime);
  v("onOpenUI", onOpenUI);
  v("onHideUI", onHideUI);
  v("disColor", disColor);
}

// Buttons in templates reach these methods by the text name, so a string must stay as it is even
// if its C++ method is renamed.
void ViewBase::RegisterMethods(engine::MethodTable& t) {
  t.Add("ShowViewInEditor", &ViewBase::ShowViewInEditor);
  t.Add("ShowViewInEditorParam1", &ViewBase::ShowViewInEditorParam1);
  t.Add("ShowViewInEditorParam2", &ViewBase::ShowViewInEditorParam2);
  t.Add("ShowViewInEditorParam3", &ViewBase::ShowViewInEditorParam3);
  t.Add("ShowViewInEditorParam4", &ViewBase::ShowViewInEditorParam4);
  t.Add("HideViewInEditor", &ViewBase::HideViewInEditor);
  t.Add("ShowErrorTipsInEditor", &ViewBase::ShowErrorTipsInEditor);
  t.Add("ShowPanel", &ViewBase::ShowPanel);
  t.Add("HidePanel", &ViewBase::HidePanel);
}

// ---- the bus ----

std::shared_ptr<MVC::Entrance::ViewMediator> ViewBase::Register(uint32_t id) {
  // The mediator gets a bare pointer to this view, which is why OnDestroy has to take it off the
  // bus.
  return std::make_shared<CommonViewMediator>(this, id);
}

// Only tells which id to take off the bus; OnDestroy does the removal itself.
uint32_t ViewBase::RemoveMediator() { return viewID_; }

void ViewBase::OnDestroy() {
  // The lock comes back empty when Init never got as far as registering or the mediator has
  // already been released, and then there is nothing to undo.
  std::shared_ptr<MVC::Entrance::ViewMediator> mine = mediator_.lock();
  if (!mine) return;
  auto& gate = Gate::Instance();
  const uint32_t id = RemoveMediator();
  // A view of the same screen made since then owns the id now.
  if (gate.RetrieveMediator(id) == mine) gate.RemoveMediator(id);
}

// ---- initialisation ----

engine::Routine ViewBase::Init(IViewManager* managerBase, uint32_t id) {
  viewID_ = id;
  viewIDInt_ = static_cast<int>(id);
  manager = managerBase;
  hotComponents = std::make_unique<HotComponents>();
  // Emptied so that a repeated Init does not bind a handler twice. The open, close and hide
  // callback tables are left alone, so registrations made before Init survive.
  handleDic.clear();
  handleNotPDic.clear();
  handleIntPDic.clear();
  handleFloatPDic.clear();
  handleStringPDic.clear();
  widgetDic.clear();
  childPanelDic.clear();
  maskableGraphics.clear();
  delayHideViewKey = "HideView_" + ViewID::GetViewName(id);
  gRaycaster = GetComponent<engine::GraphicRaycaster>();
  // Stays off until CallShowView, so a view that is still loading takes no clicks through it.
  if (gRaycaster) gRaycaster->set_enabled(false);

  // A copy, because the loop suspends at its awaits and the field could change in between.
  const std::vector<AsyncResourceItem> items = asyncResourceItems;
  for (const AsyncResourceItem& item : items) {
    // Any nonzero waitTime gives one frame of pause before the item; its size is not used here.
    if (item.waitTime != 0) co_await engine::NextFrame{};
    engine::Transform* under = item.parent ? item.parent.get() : transform();
    engine::Routine add =
        InstanceHelper::InstantiateGameObjAsync(item.asyncResourceItem, under, nullptr, true);
    // Items load one after another and are all awaited here, so that the component scans below
    // also find what they bring in.
    co_await std::move(add);
  }

  // Kept as handles: the awaits below may outlive some of these objects.
  std::vector<engine::Ref<UIWidgetBase>> widgets;
  std::vector<engine::Ref<ChildPanelBase>> panels;
  // Only graphics that take raycasts now are listed. UnlockControl switches raycasts on for the
  // whole list, so a graphic that had them off must not get in.
  for (engine::Graphic* g : GetComponentsInChildren<engine::Graphic>(true))
    if (g->raycastTarget()) maskableGraphics.emplace_back(g);
  for (UIWidgetBase* w : GetComponentsInChildren<UIWidgetBase>(true)) widgets.emplace_back(w);
  for (ChildPanelBase* p : GetComponentsInChildren<ChildPanelBase>(true)) panels.emplace_back(p);

  // Handlers are appended to their lists, so this order is also the delivery order within a table:
  // template bindings, the view, its manager, the panels, then the widgets.
  BindEditorHandlers();
  CacheNotificationHandle(*this);
  if (managerBase) CacheNotificationHandle(*managerBase);

  for (const auto& ref : panels) {
    ChildPanelBase* p = ref.get();
    if (!p) continue;
    engine::Routine init = p->Init(this);
    co_await std::move(init);
    // The panel may have been destroyed while its Init was suspended, so the handle is tested
    // again before the pointer is used.
    if (!ref) continue;
    CacheNotificationHandle(*p);
    const std::string name = p->GetPanelName();
    // The first panel of a name wins. A later one has had its Init and keeps its notification
    // handlers, but without an entry here it gets no OnInit, open, close, lock or unload call from
    // the view.
    if (childPanelDic.ContainsKey(name))
      DbgManager::LE("同名Panel:" + name);
    else
      childPanelDic.insert_or_assign(name, ref);
  }

  std::vector<UIWidgetBase*> live;
  for (const auto& ref : widgets) {
    UIWidgetBase* w = ref.get();
    if (!w) continue;
    // A widget with a parent gets no table entry and no Init from the view; only its notification
    // handlers and its costly components are dealt with here.
    if (!w->parent) {
      const std::string name = w->GetWidgetName();
      // As with panels, the first of a name wins. The entry is made before Init, so a widget can
      // already be found by name during its own Init.
      if (widgetDic.ContainsKey(name))
        DbgManager::LE("同名Widget:" + name);
      else
        widgetDic.insert_or_assign(name, ref);
      engine::Routine init = w->Init(this);
      co_await std::move(init);
      if (!ref) continue;
    }
    CacheNotificationHandle(*w);
    live.push_back(w);
  }

  SetUpHotComponents(live);

  // An override may return null to keep the view off the bus. Registering after the binding above
  // means that a notification delivered from now on finds the handler tables filled.
  if (std::shared_ptr<MVC::Entrance::ViewMediator> mediator = Register(viewID_)) {
    auto& gate = Gate::Instance();
    const uint32_t mediatorId = mediator->MediatorId();
    // The bus keeps the first mediator of an id: one of an older view of this screen, still on
    // its way out, gives way to this one.
    if (auto existing = gate.RetrieveMediator(mediatorId)) {
      auto* common = dynamic_cast<CommonViewMediator*>(existing.get());
      // A mediator of another type, or one that already serves this view, is left in place.
      if (common && common->view() != this) gate.RemoveMediator(mediatorId);
    }
    gate.RegisterMediator(mediator);
    // Held weakly, so the view does not prolong the mediator's life.
    mediator_ = mediator;
  }

  // Second phase, begun after every Init above has finished, so an OnInit can look up any
  // registered panel or widget. The view goes first, then panels, then widgets.
  engine::Routine onInit = OnInit();
  co_await std::move(onInit);
  for (ChildPanelBase* p : RegisteredPanels()) {
    engine::Routine step = p->OnInit(this);
    co_await std::move(step);
  }
  for (UIWidgetBase* w : RegisteredWidgets()) {
    engine::Routine step = w->OnInit(this);
    co_await std::move(step);
  }
}

engine::Routine ViewBase::OnInit() { co_return; }

// The view's own set is cached first and then handed each widget's set through Clear. All sets end
// switched off; CallShowView itself switches on only the view's.
void ViewBase::SetUpHotComponents(const std::vector<UIWidgetBase*>& widgets) {
  hotComponents->CacheComponent(gameObject());
  for (UIWidgetBase* w : widgets) {
    if (!w->hotComponents) continue;
    w->hotComponents->CacheComponent(w->gameObject());
    hotComponents->Clear(*w->hotComponents);
    w->hotComponents->SetActive(false, 0);
  }
  hotComponents->SetActive(false, 0);
}

// Returns a separate list without destroyed panels, so a callback may change childPanelDic while a
// caller walks the result.
std::vector<ChildPanelBase*> ViewBase::RegisteredPanels() const {
  std::vector<ChildPanelBase*> out;
  for (const auto& [name, panelRef] : childPanelDic)
    if (ChildPanelBase* p = panelRef.get()) out.push_back(p);
  return out;
}

std::vector<UIWidgetBase*> ViewBase::RegisteredWidgets() const {
  std::vector<UIWidgetBase*> out;
  for (const auto& [name, widgetRef] : widgetDic)
    if (UIWidgetBase* w = widgetRef.get()) out.push_back(w);
  return out;
}

// ---- show, close, deactivate ----

void ViewBase::CallShowView(int param) {
  GetCanvasGroup()->set_blocksRaycasts(true);
  if (engine::GraphicRaycaster* raycaster = gRaycaster.get()) raycaster->set_enabled(true);
  if (hotComponents) hotComponents->SetActive(true, 0);
  onOpenUI.Invoke();
  for (ChildPanelBase* p : RegisteredPanels()) p->OnViewOpen();
  for (UIWidgetBase* w : RegisteredWidgets()) w->OnPanelOpen();
  OnOpenView(param);
  H_UITools::ActiveUI(GetPanel(), true);
}

void ViewBase::OnOpenView(int) {
  // Drops a hide still pending from DactiveView. With a delay of 0.5, a view closed at 0 and
  // reopened at 0.3 would otherwise vanish at 0.5, so overrides must call this base method.
  GameTools::CanelDelayInovke(delayHideViewKey);
  onOpenEventDic.Run();
  UIHelper::CallViewOpen(viewIDInt_);
}

// Stops input at once but leaves the canvas showing; the costly components go off with
// delayHideUITime, the same delay DactiveView uses.
void ViewBase::CallHideView() {
  GetCanvasGroup()->set_blocksRaycasts(false);
  onHideUI.Invoke();
  for (ChildPanelBase* p : RegisteredPanels()) p->OnViewClose();
  for (UIWidgetBase* w : RegisteredWidgets()) {
    if (!w->isActive) continue;
    w->OnPanelClose();
    // Tested again because OnPanelClose may already have deactivated the widget.
    if (w->isActive) w->DeactivateWidget();
  }
  OnCloseView();
  if (hotComponents) hotComponents->SetActive(false, delayHideUITime);
}

void ViewBase::OnCloseView() {
  onCloseEventDic.Run();
  UIHelper::CallViewClose(viewIDInt_);
}

void ViewBase::DactiveView(bool isMemoryRelease) {
  if (delayHideUITime == 0) {
    OnDactiveView(isMemoryRelease);
    return;
  }
  GameTools::DelayInvoke(
      delayHideViewKey,
      H_Action<>(this, [this, isMemoryRelease] { OnDactiveView(isMemoryRelease); }),
      delayHideUITime);
}

// Hide callbacks run first, while the view is still whole. On a release the method returns right
// after UnloadView, since the view may no longer be usable then.
void ViewBase::OnDactiveView(bool isMemoryRelease) {
  onHideEventDic.Run();
  if (isMemoryRelease) {
    if (manager) manager->UnloadView(viewID_);
    return;
  }
  if (engine::GraphicRaycaster* raycaster = gRaycaster.get()) raycaster->set_enabled(false);
  H_UITools::ActiveUI(GetPanel(), false);
  H_UITools::ActiveUI(GetCanvasGroup(), false, true);
}

// ---- lock ----

void ViewBase::LockControl() {
  IsEnable = false;
  for (auto& g : maskableGraphics)
    if (engine::Graphic* graphic = g.get()) {
      graphic->set_raycastTarget(false);
      graphic->set_color(graphic->color() - disColor);
    }
  for (ChildPanelBase* p : RegisteredPanels()) p->LockControl();
  for (UIWidgetBase* w : RegisteredWidgets()) w->LockControl();
}

void ViewBase::UnlockControl() {
  IsEnable = true;
  for (auto& g : maskableGraphics)
    if (engine::Graphic* graphic = g.get()) {
      graphic->set_raycastTarget(true);
      graphic->set_color(graphic->color() + disColor);
    }
  for (ChildPanelBase* p : RegisteredPanels()) p->UnlockControl();
  for (UIWidgetBase* w : RegisteredWidgets()) w->UnlockControl();
}

// Widgets stay reachable by name while the panels unload, because widgetDic is cleared only after
// its own loop. Lookups made afterwards return null.
void ViewBase::OnUnload() {
  for (ChildPanelBase* p : RegisteredPanels()) p->OnUnload();
  childPanelDic.clear();
  for (UIWidgetBase* w : RegisteredWidgets()) w->OnUnload();
  widgetDic.clear();
  panelStack.clear();
  maskableGraphics.clear();
}

// ---- callback tables ----

int ViewBase::RegisterOnOpenEvent(H_Action<> action) {
  // The counter rises before use, so numbering starts at 1. Registering an open, a close and a
  // hide callback in turn gives 1, 2 and 3, and each number is valid only for its own table.
  onOpenEventDic.Add(++eventIndex, std::move(action));
  return eventIndex;
}
int ViewBase::RegisterOnCloseEvent(H_Action<> action) {
  onCloseEventDic.Add(++eventIndex, std::move(action));
  return eventIndex;
}
int ViewBase::RegisterOnHideEvent(H_Action<> action) {
  onHideEventDic.Add(++eventIndex, std::move(action));
  return eventIndex;
}

// ---- lookups ----

ChildPanelBase* ViewBase::GetChildPanel(const std::string& key) const {
  const auto* found = childPanelDic.Find(key);
  // Null means either an unknown name or a panel destroyed since Init; ShowPanel and HidePanel log
  // both cases alike.
  return found ? found->get() : nullptr;
}

UIWidgetBase* ViewBase::GetWidget(const std::string& key) const {
  const auto* found = widgetDic.Find(key);
  return found ? found->get() : nullptr;
}

void ViewBase::ShowPanel(const std::string& panelName) {
  if (ChildPanelBase* p = GetChildPanel(panelName))
    p->ShowPanel();
  else
    DbgManager::LogFormat("无法获取ChildPanel:{0} form View:{1}", panelName,
                          framework::DottedTypeName(GetType().name));
}

void ViewBase::HidePanel(const std::string& panelName) {
  if (ChildPanelBase* p = GetChildPanel(panelName))
    p->HidePanel();
  else
    DbgManager::LogFormat("无法获取ChildPanel:{0} form View:{1}", panelName,
                          framework::DottedTypeName(GetType().name));
}

void ViewBase::ActiveWidget(const std::string& widgetName) {
  if (UIWidgetBase* w = GetWidget(widgetName))
    w->ActiveWidget();
  else
    DbgManager::LogFormat("无法获取Widget:{0} form View:{1}", widgetName,
                          framework::DottedTypeName(GetType().name));
}

void ViewBase::DeactivateWidget(const std::string& widgetName) {
  if (UIWidgetBase* w = GetWidget(widgetName))
    w->DeactivateWidget();
  else
    DbgManager::LogFormat("无法获取Widget:{0} form View:{1}", widgetName,
                          framework::DottedTypeName(GetType().name));
}

engine::CanvasGroup* ViewBase::GetCanvasGroup() {
  // The handle also tests empty once the component is destroyed, and then it is fetched or added
  // anew.
  if (!group) group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
  return group.get();
}

engine::Canvas* ViewBase::GetPanel() {
  if (!panel) panel = gameObject()->GetOrAddComponent<engine::Canvas>();
  return panel.get();
}

engine::Transform* ViewBase::GetOffset() {
  if (!offset) {
    engine::Transform* found = transform()->Find("Offset");
    // With neither child present the result is null, and the next call searches again.
    if (!found) found = transform()->Find("BG");
    offset = found;
  }
  return offset.get();
}

void ViewBase::SetParent(engine::Transform* newParent) {
  // GetParent reads this record, not the transform, so a parent set directly on the transform does
  // not show there.
  parent = newParent;
  transform()->SetParent(newParent, true);
}

std::string ViewBase::GetUICommonParam(const std::string& key,
                                       const std::string& defauleParam) const {
  auto it = commandUIParam.find(key);
  // The default stands in only for a missing key; a stored empty string is returned as it is.
  return it == commandUIParam.end() ? defauleParam : it->second;
}

void ViewBase::SetUICommonParam(const std::string& key, const std::string& param) {
  commandUIParam.insert_or_assign(key, param);
}

void ViewBase::SendMVC(const std::string& msg) { UIHelper::SendMVCMsg(msg); }

engine::GameObject* ViewBase::F(const std::string& path) const {
  engine::Transform* child = transform()->Find(path);
  if (!child) {
    engine::Log::Error("FindChild::" + path + "::IsNull", this);
    return nullptr;
  }
  return child->gameObject();
}

// This method and the four below take just a name, so the number passed to ShowView is fixed by
// which one a button calls.
void ViewBase::ShowViewInEditor(const std::string& name) { UIHelper::ShowView(name, 0); }
void ViewBase::ShowViewInEditorParam1(const std::string& name) { UIHelper::ShowView(name, 1); }
void ViewBase::ShowViewInEditorParam2(const std::string& name) { UIHelper::ShowView(name, 2); }
void ViewBase::ShowViewInEditorParam3(const std::string& name) { UIHelper::ShowView(name, 3); }
void ViewBase::ShowViewInEditorParam4(const std::string& name) { UIHelper::ShowView(name, 4); }
void ViewBase::HideViewInEditor(const std::string& name) { UIHelper::HideView(name, false); }
void ViewBase::ShowErrorTipsInEditor(const std::string& tips) { UIHelper::ShowTipes(tips); }

}  // namespace H_UIFramework
