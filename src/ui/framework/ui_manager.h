#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "framework/core/h_action.h"
#include "ui/framework/i_view_manager.h"
#include "ui/framework/message_box_type.h"
#include "ui/framework/ui_hook.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace H_UIFramework {

// Owner of the screen-manager registry, the layered UI root, the displayed view ids and the
// per-view lock counts; one per world. Shows and hides by view id; the static facade UIHelper
// wraps it. Overlay screens offer their services through its static hooks.
class UIManager {
 public:
  static UIManager& Instance();

  static constexpr const char* kRootPath = "UI/Root/UI_Root_UGUI";
  static constexpr const char* kRootName = "UI_Root_UGUI";
  static constexpr int kDefaultLayer = 1;
  static constexpr int kManagersPerFrame = 24;

  // ---- start-up and registry ----
  // Creates every screen manager (a frame after every 24), then the root and its layer roots.
  static engine::Routine Init_UI();
  static engine::Routine InitRoot();
  // Null (after logging) when the type cannot be made or is no IViewManager.
  static std::unique_ptr<IViewManager> CreatViewManager(const engine::TypeInfo& type);
  static void AddVM(uint32_t viewID, IViewManager* vm);
  // Logs an unregistered id.
  bool GetView(uint32_t viewID, IViewManager*& vm);

  // ---- show, hide, preload, unload ----
  static bool CanShowView(uint32_t viewID);
  static void ShowView(uint32_t viewID, int param);
  static void ShowView(const std::string& viewName, int param);
  static void HideView(uint32_t viewID, bool isMemoryRelease = false);
  static void HideView(const std::string& viewName, bool isMemoryRelease = false);
  static void HideAllUI(const std::string& ignoreUI = "");
  static void PreLoadView(const std::string& viewName);
  static void PreLoadView(uint32_t viewID);
  static engine::Routine PreLoadViewCoroutine_ViewID(uint32_t viewID);
  static engine::Routine PreLoadViewCoroutine(uint32_t viewID) {
    return PreLoadViewCoroutine_ViewID(viewID);
  }
  static engine::Routine PreLoadViewCoroutine_ViewName(std::string viewName);
  static engine::Routine PreLoadViewCoroutine(const std::string& viewName) {
    return PreLoadViewCoroutine_ViewName(viewName);
  }
  static void UnloadView(uint32_t viewID);
  static void UnloadView(const std::string& viewName);
  static bool ViewIsShow(uint32_t viewID);
  static bool ViewIsShow(const std::string& viewName);
  // True while the registered screen has no view (never created or unloaded).
  static bool ViewIsLoad(uint32_t viewID);

  // ---- fades and widgets ----
  static void ActiveUI(uint32_t viewID, float time);
  static void ActiveUI(const std::string& viewName, float time);
  static void DeActiveUI(uint32_t viewID, float time);
  static void DeActiveUI(const std::string& viewName, float time);
  static void ActiveWidgetForView(uint32_t viewID, const std::string& widgetName);
  static void DeactivateWidgetForView(uint32_t viewID, const std::string& widgetName);
  static void ActiveWidgetForPlanel(uint32_t viewID, const std::string& planelName,
                                    const std::string& widgetName);
  static void DeactivateWidgetForPlanel(uint32_t viewID, const std::string& planelName,
                                        const std::string& widgetName);

  // ---- displayed set and sibling order (called by the screen bases) ----
  static void AddView(IViewManager* viewM, uint32_t viewID);
  static void RemoveView(IViewManager* viewM, uint32_t viewID);
  static void SetViewSiblingIndex(IViewManager* viewM, uint32_t viewID);
  static void SetViewSiblingIndex(uint32_t viewID);

  // ---- input locks, counted per view ----
  static void LockControl(uint32_t viewID);
  static void UnLockControl(uint32_t viewID);
  static std::vector<uint32_t> LockOtherControl(const std::vector<uint32_t>* unLockViewids);
  static void UnLockControl(const std::vector<uint32_t>& ids);

  // ---- layers and the root ----
  void SetViewLayer(const std::string& viewName, int layer);
  static int GetViewRoot(const std::string& viewName);
  // Raises std::out_of_range for a key outside the twenty layer keys.
  static engine::Transform* GetRoot(int layer = kDefaultLayer);
  static engine::Canvas* GetRootCanvas();
  static engine::Transform* GetRootRectTransform();
  static engine::Transform* GetRootRectTransformO();
  static engine::GameObject* CreatChildUI(engine::GameObject* template_,
                                          engine::Transform* rectParent);

  // ---- view creation ----
  // `viewName` is the template's resource path; hands the view component T to `callBack`.
  template <class T>
  static engine::Routine CreatViewAsync(uint32_t viewID, std::string viewName,
                                        H_Action<T*> callBack) {
    H_Action<engine::Component*> untyped;
    if (callBack)
      untyped = [callBack](engine::Component* view) { callBack(dynamic_cast<T*>(view)); };
    return CreatViewAsyncTyped(viewID, std::move(viewName), T::StaticType(), std::move(untyped));
  }
  static engine::Routine CreatViewAsyncTyped(uint32_t viewID, std::string viewName,
                                             const engine::TypeInfo& viewType,
                                             H_Action<engine::Component*> callBack);

  // ---- services of the overlays ----
  static void UpdatePropress(const std::string& mainString, const std::string& minorString,
                             float targetPropress, bool isSmooth = false, float timer = 0);
  static void ShowMessageBox(const MessageBoxParam& param);
  static void HideMessageBox();
  static void ShowWaitPanel(const std::string& text);
  static void HideWaitPanel();
  static void ShowTips(const std::string& text);
  static void ShowFadeUI(int fadeType, const std::string& fadeString, H_Action<> finishCallBack);
  static void HideFadeUI();

  // ---- statics (per world) ----
  static bool inited();
  static bool worldSpaceUI();
  static constexpr engine::Vector3 halfV2{0.5f, 0.5f, 0.0f};
  static std::vector<uint32_t>& hideList();
  static std::map<uint32_t, int>& viewAndPath();
  static H_ActionR<bool, uint32_t>& CanShowViewCallBack();
  static UIHook<std::string, std::string, float, bool, float>& OnPropressUpdate();
  static UIHook<MessageBoxParam>& ShowMessageCallBack();
  static UIHook<>& HideMessageCallBack();
  static UIHook<std::string>& ShowWaitCallBack();
  static UIHook<>& HideWaitCallBack();
  static UIHook<std::string>& ShowTipCallBack();
  static UIHook<int, std::string, H_Action<>>& ShowFadeUIEvent();
  static UIHook<>& HideFadeUIEvent();
  static UIHook<>& OnInit();

  // ---- instance fields ----
  engine::Ref<engine::Transform> m_UIRoot;
  engine::Ref<engine::Transform> m_UIRootO;
  engine::Ref<engine::Canvas> m_Canvas;
  std::map<uint32_t, IViewManager*> managerDic;
  std::vector<uint32_t> currentDisplayViewList;  // insertion order, each id once
  std::map<int, engine::Ref<engine::Transform>> rootLayer;
  std::map<uint32_t, int> lockViewDic;

 private:
  static void FillRootLayers();
  static IViewManager* RegisteredManager(uint32_t viewID);
  static void FadeView(uint32_t viewID, float alpha, float time);

  std::vector<std::unique_ptr<IViewManager>> ownedManagers_;  // made by Init_UI
};

}  // namespace H_UIFramework
