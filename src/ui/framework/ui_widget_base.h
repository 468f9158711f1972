/*
 * Declares the state and overridable steps of a widget. The public ActiveWidget and
 * DeactivateWidget are not virtual: they keep the flags and visibility in order and call the
 * virtual OnActiveWidget and OnDeactivateWidget between. Code outside attaches through three
 * callback tables, for activation, deactivation and hiding, and lists attach to the first two
 * through IListOwner.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event_list.h"
#include "engine/math/color.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "framework/core/h_action.h"
#include "ui/lists/list_owner.h"
#include "ui/framework/callback_table.h"
#include "ui/framework/hot_components.h"
#include "ui/framework/view_helper_extensions.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine

namespace H_UIFramework {
class ChildPanelBase;
class ViewBase;
}  // namespace H_UIFramework

// A self-contained element of a view or panel, found by its object name; activated and
// deactivated with its owner or on request, and (with displayOnActive) visible only while
// active. Widgets override Init and await the base routine inside their own.
class UIWidgetBase : public engine::Behaviour, public IListOwner {
  ENGINE_OBJECT(UIWidgetBase, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;

  // Must run before the widget is used: it sets the owner, the cached components and the hot
  // components.
  virtual engine::Routine Init(H_UIFramework::ViewBase* parentView);
  // Rebuilds the widget's canvas by switching it off and on.
  virtual void UpdateCanvas();
  // Does nothing in the base.
  virtual engine::Routine OnInit(H_UIFramework::ViewBase* parentView);
  virtual void OnUnload();
  virtual void UnlockControl();
  virtual void LockControl();
  virtual void OnPanelOpen();
  virtual void OnPanelClose();
  // An override should call the base, which fires the events and reports the opening.
  virtual void OnActiveWidget();
  virtual void OnDeactivateWidget();
  virtual void HideWidget();

  void ActiveWidget();
  void DeactivateWidget();
  // Read from the game object at each call, so renaming the object changes the name reported to
  // UIHelper.
  std::string GetWidgetName() const { return gameObject() ? gameObject()->name() : std::string(); }

  int RegisterActiveEvent(H_Action<> action);
  int RegisterDeactivateEvent(H_Action<> action);
  int RegisterOnHideEvent(H_Action<> action);
  void UnRegisterActiveEvent(int index) { onActiveEventDic.Remove(index); }
  void UnRegisterDeactivateEvent(int index) { onDeactivateEventDic.Remove(index); }
  // Lists inside follow this owner's open and close.
  Rank ownerRank() const override { return Rank::Widget; }
  // A list's open and close callbacks go into the same tables as other registrations, so the
  // returned ID works with either unregister name.
  int RegisterOwnerOpen(H_Action<> callback) override { return RegisterActiveEvent(std::move(callback)); }
  int RegisterOwnerClose(H_Action<> callback) override { return RegisterDeactivateEvent(std::move(callback)); }
  void UnregisterOwnerOpen(int id) override { UnRegisterActiveEvent(id); }
  void UnregisterOwnerClose(int id) override { UnRegisterDeactivateEvent(id); }
  void UnRegisterOnHideEvent(int index) { onHideeEventDic.Remove(index); }

  engine::GameObject* F(const std::string& path) const;
  template <class T>
  T* F(const std::string& path) const {
    // Null both when the path finds nothing and when the object lacks the component; only the
    // first is logged.
    engine::GameObject* child = F(path);
    return child ? child->GetComponent<T>() : nullptr;
  }
  // Searches under the given root instead of the widget itself.
  template <class T>
  T* F(const std::string& path, engine::Transform* root) const {
    return ViewHelper::Extensions::F<T>(root, path);
  }

  void ShowViewInEditor(const std::string& viewName);
  void ShowViewInEditorParam1(const std::string& viewName);
  void ShowViewInEditorParam2(const std::string& viewName);
  void ShowViewInEditorParam3(const std::string& viewName);
  void ShowViewInEditorParam4(const std::string& viewName);
  void HideViewInEditor(const std::string& viewName);
  void ShowErrorTipsInEditor(const std::string& tips);
  static void RegisterMethods(engine::MethodTable& t);

  // Set by Init and cleared by OnUnload; while null, the widget sends no reports to UIHelper.
  engine::Ref<H_UIFramework::ViewBase> parentView;
  engine::Ref<engine::Canvas> canvas;
  // The graphics that locking darkens and shuts off from raycasts; Init and OnUnload both empty
  // the list.
  std::vector<engine::Ref<engine::Graphic>> maskableGraphics;
  engine::Color disColor{0.2f, 0.2f, 0.2f, 0.0f};
  engine::Ref<H_UIFramework::ChildPanelBase> parent;
  // Starts false and turns true only through UnlockControl; activation does not change it.
  bool IsEnable = false;
  bool activeOnPanelOpen = true;
  bool displayOnActive = false;
  bool isActive = false;
  // Zero hides at once; other values postpone the hide, and matter to the widget itself only with
  // displayOnActive.
  float delayHideUITime = 0;
  // Null before Init and after OnUnload, so each use outside Init checks it first.
  std::unique_ptr<HotComponents> hotComponents;
  engine::EventList<> onWidgetActive;
  engine::EventList<> onWidgetUnActive;
  int eventIndex = 0;
  CallbackTable onActiveEventDic;
  CallbackTable onDeactivateEventDic;
  CallbackTable onHideeEventDic;
  engine::Ref<engine::RectTransform> selfRectTransform;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  // Differs from isActive during a delayed hide: the widget is already inactive but still
  // displayed until HideWidget runs.
  bool isDisplay = false;

 private:
  // Key of this widget's pending delayed hide.
  std::string HideKey() const { return "WidgetHide_" + std::to_string(GetInstanceID()); }
  // Gives 0 when there is no owning view.
  int ViewIdOfOwner() const;
};
