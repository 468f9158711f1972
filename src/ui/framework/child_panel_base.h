#pragma once
#include <string>
#include <vector>

#include "engine/core/event_list.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "framework/core/h_action.h"
#include "ui/lists/list_owner.h"
#include "framework/data/ordered_dic.h"
#include "ui/framework/callback_table.h"
#include "ui/framework/view_helper_extensions.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

class UIWidgetBase;

namespace H_UIFramework {

class ViewBase;

// A section of a view, shown and hidden through the view's panel stack; owns the widgets
// below it (found by their object names).
class ChildPanelBase : public engine::Behaviour, public IListOwner {
  ENGINE_OBJECT(H_UIFramework::ChildPanelBase, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;

  // Takes the widgets below the panel and initialises them.
  virtual engine::Routine Init(ViewBase* parent);
  // Run by the view after the view's own OnInit.
  virtual engine::Routine OnInit(ViewBase* parent);
  virtual void OnUnload();
  virtual void OnStackTop();
  virtual void OnStackCover();
  virtual void OnPopStack();
  virtual void OnViewOpen();
  virtual void OnViewClose();
  virtual void UnlockControl();
  virtual void LockControl();
  // The panel object's canvas and group, not added when missing.
  virtual engine::Canvas* GetPanel();
  virtual engine::CanvasGroup* GetCanvasGroup();

  void ShowPanel();
  void HidePanel();
  void ActiveWidget(const std::string& widgetName);
  void DeactivateWidget(const std::string& widgetName);
  UIWidgetBase* GetWidget(const std::string& key) const;
  std::string GetPanelName() const { return gameObject() ? gameObject()->name() : std::string(); }

  int RegisterOnOpenEvent(H_Action<> action);
  int RegisterOnCloseEvent(H_Action<> action);
  int RegisterOnHideEvent(H_Action<> action);
  void UnRegisterOnOpenEvent(int index) { onOpenEventDic.Remove(index); }
  void UnRegisterOnCloseEvent(int index) { onCloseEventDic.Remove(index); }
  // Lists inside follow this owner's open and close.
  Rank ownerRank() const override { return Rank::Panel; }
  int RegisterOwnerOpen(H_Action<> callback) override { return RegisterOnOpenEvent(std::move(callback)); }
  int RegisterOwnerClose(H_Action<> callback) override { return RegisterOnCloseEvent(std::move(callback)); }
  void UnregisterOwnerOpen(int id) override { UnRegisterOnOpenEvent(id); }
  void UnregisterOwnerClose(int id) override { UnRegisterOnCloseEvent(id); }
  void UnRegisterOnHideEvent(int index) { onHideEventDic.Remove(index); }

  engine::GameObject* F(const std::string& path) const;
  template <class T>
  T* F(const std::string& path) const {
    engine::GameObject* child = F(path);
    return child ? child->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* F(const std::string& path, engine::Transform* root) const {
    return ViewHelper::Extensions::F<T>(root, path);
  }

  engine::Ref<engine::Canvas> panel;
  engine::Ref<engine::CanvasGroup> group;
  bool InStack = false;
  bool IsEnable = false;
  engine::Ref<ViewBase> parenView;
  engine::EventList<> onStackTop;
  engine::EventList<> onStackCover;
  engine::EventList<> onPopStack;
  int eventIndex = 0;
  CallbackTable onOpenEventDic;
  CallbackTable onCloseEventDic;
  CallbackTable onHideEventDic;
  float delayHideTime = 0;  // set by the open/close animation; not read here
  framework::OrderedDic<engine::Ref<UIWidgetBase>> widgetDic;

 protected:
  std::vector<UIWidgetBase*> RegisteredWidgets() const;
};

}  // namespace H_UIFramework
