#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "framework/core/h_action.h"
#include "ui/framework/i_view_manager.h"

namespace H_UIFramework {

class ViewBase;

// The screen manager's life of its one view: absent, creating, hidden or displayed, closing
// (a deactivate pending), absent again after an unload. The typed part is ViewMBase.
// Concrete managers override OpenView (base, then the view's CallShowView) and HideView (base,
// then CallHideView of the view held when the hide began).
class ViewMBaseCore : public IViewManager {
  ENGINE_OBJECT(H_UIFramework::ViewMBaseCore, H_UIFramework::IViewManager)

  ViewMBaseCore();

  // ---- IViewManager ----
  engine::Routine Init() override;
  uint32_t viewID() const override { return m_ViewID; }
  void ShowView(uint32_t viewID, int param) override;
  void HideView(uint32_t viewID, bool isMemoryRelease) override;
  engine::Routine PreLoad(uint32_t viewID) override;
  void UnloadView(uint32_t viewID) override;
  void LockControl(uint32_t viewID) override;
  void UnLockControl(uint32_t viewID) override;
  ViewBase* GetView(uint32_t viewID) override;
  void SetUICommonParam(uint32_t viewID, const std::string& key, const std::string& param) override;
  std::string GetUICommonParam(uint32_t viewID, const std::string& key,
                               const std::string& defauleParam) override;

  virtual void Install(const std::string& resourcesPath, const std::string& viewName);
  virtual void OpenView(uint32_t viewID, int param);
  // The creation: loads, instantiates and initialises the view, then opens it when a show waits.
  engine::Routine PreLoadAsync(uint32_t viewID, std::string resourcesPath, bool showWaitPanel);

  // A hide that arrives before the view's object exists: the creation then ends hidden.
  void CancelPendingShow();

  // The view id of "UI_Wait": opening any other screen closes the wait panel.
  static uint32_t waitViewID();

  uint32_t m_ViewID = 0;
  std::string viewName;
  engine::Ref<ViewBase> m_View;
  std::string m_ViewResourcesPath;
  bool isLoading = false;
  bool waitShow = false;
  std::map<std::string, std::string> commandUIParam;
  int waitParam = 0;

 protected:
  virtual void RegisterInstance() {}
  // Creates the view from its template (UIManager::CreatViewAsync for the view class).
  virtual engine::Routine CreatView(uint32_t viewID, std::string resourcesPath,
                                    H_Action<ViewBase*> onView) = 0;
  virtual void CallCreatFinish(ViewBase* view) { (void)view; }
  virtual std::string ViewClassName() const { return "ViewBase"; }

 private:
  void OnViewCreated(ViewBase* view, const std::string& resourcesPath);
  void DiscardView(ViewBase* view);
};

}  // namespace H_UIFramework
