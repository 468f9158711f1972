#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event_list.h"
#include "engine/math/color.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "framework/bus/mvc_interfaces.h"
#include "framework/bus/view_mediator.h"
#include "framework/core/h_action.h"
#include "ui/lists/list_owner.h"
#include "framework/data/ordered_dic.h"
#include "ui/framework/async_resource_item.h"
#include "ui/framework/callback_table.h"
#include "ui/framework/hot_components.h"
#include "ui/framework/i_view_manager.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
}  // namespace engine

class UIWidgetBase;

namespace H_UIFramework {

class ChildPanelBase;

// Base of every screen view, the component on the root of a screen template. Initialisation
// collects the panels, widgets, notification handlers (of the view, its manager, panels and
// widgets, from their NHANDLE_REGISTER tables), the graphics a lock dims and the costly
// components; then the view runs the show, close and deactivate steps, three callback tables,
// the lock and a stack of panels. A screen overrides Init and awaits the base routine inside
// its own (`co_await ViewBase::Init(m, id);`), and overrides OnOpenView / OnCloseView calling
// the base.
class ViewBase : public engine::Behaviour, public IListOwner {
  ENGINE_OBJECT(H_UIFramework::ViewBase, engine::Behaviour)

  using RecordHandler = H_Action<const std::shared_ptr<MVC::Interfaces::INotification>&>;

  void Fields(engine::FieldVisitor& v) override;

  // The destruction hook: the view leaves the bus.
  void OnDestroy() override;
  virtual std::shared_ptr<MVC::Entrance::ViewMediator> Register(uint32_t viewID);
  virtual uint32_t RemoveMediator();
  virtual engine::Routine Init(IViewManager* managerBase, uint32_t viewID);
  virtual engine::Routine OnInit();
  virtual void CallShowView(int param);
  virtual void CallHideView();
  virtual void DactiveView(bool isMemoryRelease);
  virtual void OnDactiveView(bool isMemoryRelease);
  virtual void OnOpenView(int param);
  virtual void OnCloseView();
  virtual void UnlockControl();
  virtual void LockControl();
  virtual void OnUnload();
  virtual bool Push(ChildPanelBase* panel);
  virtual ChildPanelBase* Pop();
  virtual ChildPanelBase* Peek();

  // ---- callback tables (one counter for the three) ----
  int RegisterOnOpenEvent(H_Action<> action);
  int RegisterOnCloseEvent(H_Action<> action);
  int RegisterOnHideEvent(H_Action<> action);
  void UnRegisterOnOpenEvent(int index) { onOpenEventDic.Remove(index); }
  void UnRegisterOnCloseEvent(int index) { onCloseEventDic.Remove(index); }
  // Lists inside follow this owner's open and close.
  Rank ownerRank() const override { return Rank::View; }
  int RegisterOwnerOpen(H_Action<> callback) override { return RegisterOnOpenEvent(std::move(callback)); }
  int RegisterOwnerClose(H_Action<> callback) override { return RegisterOnCloseEvent(std::move(callback)); }
  void UnregisterOwnerOpen(int id) override { UnRegisterOnOpenEvent(id); }
  void UnregisterOwnerClose(int id) override { UnRegisterOnCloseEvent(id); }
  void UnRegisterOnHideEvent(int index) { onHideEventDic.Remove(index); }

  // ---- lookups ----
  ChildPanelBase* GetChildPanel(const std::string& key) const;
  UIWidgetBase* GetWidget(const std::string& key) const;
  void ShowPanel(const std::string& panelName);
  void HidePanel(const std::string& panelName);
  void ActiveWidget(const std::string& widgetName);
  void DeactivateWidget(const std::string& widgetName);
  // Added to the view object when missing.
  engine::CanvasGroup* GetCanvasGroup();
  engine::Canvas* GetPanel();
  engine::GraphicRaycaster* GetGraphicRaycaster() const { return gRaycaster.get(); }
  // The child "Offset", else "BG"; cached once found.
  engine::Transform* GetOffset();
  engine::Transform* GetParent() const { return parent.get(); }
  void SetParent(engine::Transform* newParent);
  uint32_t viewID() const { return viewID_; }
  void set_viewID(uint32_t id) { viewID_ = id; }
  int viewIDInt() const { return viewIDInt_; }
  void set_viewIDInt(int id) { viewIDInt_ = id; }
  std::string GetUICommonParam(const std::string& key, const std::string& defauleParam) const;
  void SetUICommonParam(const std::string& key, const std::string& param);
  void SendMVC(const std::string& msg);
  // The child at `path`, or null after an error log.
  engine::GameObject* F(const std::string& path) const;
  template <class T>
  T* F(const std::string& path) const {
    engine::GameObject* child = F(path);
    return child ? child->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* F(const std::string& path, engine::Transform* root) const;

  // ---- notifications (called by the view's mediator) ----
  std::vector<uint32_t> ReflectionNotification() const;
  void NotificationHandle(uint32_t id);
  void NotificationHandle(const std::shared_ptr<MVC::Interfaces::INotification>& notification);
  void NotificationHandle(uint32_t id, int value);
  void NotificationHandle(uint32_t id, float value);
  void NotificationHandle(uint32_t id, const std::string& value);

  // ---- buttons wired in templates ----
  void ShowViewInEditor(const std::string& name);
  void ShowViewInEditorParam1(const std::string& name);
  void ShowViewInEditorParam2(const std::string& name);
  void ShowViewInEditorParam3(const std::string& name);
  void ShowViewInEditorParam4(const std::string& name);
  void HideViewInEditor(const std::string& name);
  void ShowErrorTipsInEditor(const std::string& tips);
  static void RegisterMethods(engine::MethodTable& t);

  // ---- fields ----
  std::vector<engine::Ref<ChildPanelBase>> panelStack;  // top last
  engine::Ref<engine::Canvas> panel;
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::GraphicRaycaster> gRaycaster;
  std::vector<AsyncResourceItem> asyncResourceItems;
  float delayHideUITime = 0;
  engine::EventList<> onOpenUI;
  engine::EventList<> onHideUI;
  std::unique_ptr<HotComponents> hotComponents;
  framework::OrderedDic<engine::Ref<ChildPanelBase>> childPanelDic;
  framework::OrderedDic<engine::Ref<UIWidgetBase>> widgetDic;
  std::map<uint32_t, std::vector<RecordHandler>> handleDic;
  std::map<uint32_t, std::vector<H_Action<>>> handleNotPDic;
  std::map<uint32_t, std::vector<H_Action<int>>> handleIntPDic;
  std::map<uint32_t, std::vector<H_Action<float>>> handleFloatPDic;
  std::map<uint32_t, std::vector<H_Action<std::string>>> handleStringPDic;
  int eventIndex = 0;
  CallbackTable onOpenEventDic;
  CallbackTable onCloseEventDic;
  CallbackTable onHideEventDic;
  engine::Ref<engine::Transform> parent;
  std::vector<engine::Ref<engine::Graphic>> maskableGraphics;
  engine::Color disColor{0.2f, 0.2f, 0.2f, 0.0f};
  bool IsEnable = false;
  IViewManager* manager = nullptr;
  engine::Ref<engine::Transform> offset;
  std::string delayHideViewKey;
  std::map<std::string, std::string> commandUIParam;

 protected:
  // Binds the NHANDLE_REGISTER table of the object's own class.
  void CacheNotificationHandle(engine::Object& obj);

 private:
  void BindEditorHandlers();
  void SetUpHotComponents(const std::vector<UIWidgetBase*>& widgets);
  std::vector<ChildPanelBase*> RegisteredPanels() const;
  std::vector<UIWidgetBase*> RegisteredWidgets() const;

  uint32_t viewID_ = 0;
  int viewIDInt_ = 0;
  std::weak_ptr<MVC::Entrance::ViewMediator> mediator_;  // the one this view registered
};

}  // namespace H_UIFramework

#include "ui/framework/view_helper_extensions.h"

template <class T>
T* H_UIFramework::ViewBase::F(const std::string& path, engine::Transform* root) const {
  return ViewHelper::Extensions::F<T>(root, path);
}
