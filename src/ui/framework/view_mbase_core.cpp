/*
 * Carries one screen's view from creation through display to unload. ShowView opens an existing
 * view or starts PreLoadAsync, which creates the object, lets OnViewCreated store it in m_View,
 * runs its Init and opens it if waitShow is still set. isLoading marks a running creation, during
 * which a further show or preload starts no second one. Install has to run before Init, because
 * Init registers the manager under m_ViewID.
 */
#include "ui/framework/view_mbase_core.h"

#include <exception>

#include "framework/core/dbg_manager.h"
#include "framework/core/extension_class.h"
#include "framework/core/world_local.h"
#include "framework/resources/h_resource_manager.h"
#include "framework/tasks/game_tools.h"
#include "framework/tasks/guarded_call.h"
#include "ui/framework/h_ui_tools.h"
#include "ui/framework/hosted_routine.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_base.h"
#include "ui/framework/view_id.h"

namespace H_UIFramework {

ViewMBaseCore::ViewMBaseCore() { waitViewID(); }

uint32_t ViewMBaseCore::waitViewID() {
  struct WaitId {
    bool known = false;
    uint32_t id = 0;
  };
  WaitId& slot = framework::WorldLocal<WaitId>();
  // The name is looked up once per world; later calls read the stored id without taking the lock
  // of the view id table.
  if (!slot.known) {
    slot.id = ViewID::GetViewID("UI_Wait");
    slot.known = true;
  }
  return slot.id;
}

void ViewMBaseCore::Install(const std::string& resourcesPath, const std::string& name) {
  m_ViewResourcesPath = resourcesPath;
  viewName = name;
  m_ViewID = ViewID::GetViewID(name);
}

engine::Routine ViewMBaseCore::Init() {
  RegisterInstance();
  UIManager::AddVM(m_ViewID, this);
  co_return;
}

// ---- show and open ----

void ViewMBaseCore::ShowView(uint32_t viewID, int param) {
  if (isLoading) {
    waitShow = true;
    DbgManager::Log("加载中! 跳过显示:" + ViewClassName());
    return;
  }
  waitShow = true;
  if (GetView(viewID)) {
    OpenView(viewID, param);
    return;
  }
  waitParam = param;
  GameTools::StartToolCoroutine(PreLoadAsync(viewID, m_ViewResourcesPath, false));
}

void ViewMBaseCore::OpenView(uint32_t viewID, int param) {
  ViewBase* view = GetView(viewID);
  if (!view) {
    DbgManager::LogError("请求开启UI失败,此时UI还没初始化");
    return;
  }
  // The wait panel's own manager is exempt, otherwise opening that panel would hide it at once.
  if (m_ViewID != waitViewID()) UIHelper::HideWaitPanel();
  H_UITools::ActiveUI(view->GetCanvasGroup(), true, false);
  UIManager::AddView(this, m_ViewID);
  waitParam = param;
  waitShow = false;
}

// ---- creation ----

engine::Routine ViewMBaseCore::PreLoad(uint32_t viewID) {
  // Leaves waitShow alone, so a preloaded view ends hidden unless a show was asked for before the
  // creation finished.
  if (isLoading || m_View) co_return;
  engine::Coroutine creation =
      GameTools::StartSliceCoroutine(PreLoadAsync(viewID, m_ViewResourcesPath, false));
  co_await creation;
}

void ViewMBaseCore::OnViewCreated(ViewBase* view, const std::string& resourcesPath) {
  if (!view) {
    DbgManager::LogError("无法得到UI模块---->>>:" + resourcesPath);
    return;
  }
  m_View = view;
  // The panel is switched on but the canvas group off: the view exists without being displayed
  // until OpenView turns the group on.
  H_UITools::ActiveUI(view->GetPanel(), true);
  H_UITools::ActiveUI(view->GetCanvasGroup(), false, true);
}

void ViewMBaseCore::DiscardView(ViewBase* view) {
  // m_View is cleared only while it still refers to this view, so another one stored in the
  // meantime is kept.
  if (m_View.get() == view) m_View = nullptr;
  if (engine::IsAlive(view)) GameTools::DestroyGameObject(view->gameObject(), 0);
}

engine::Routine ViewMBaseCore::PreLoadAsync(uint32_t viewID, std::string resourcesPath,
                                            bool showWaitPanel) {
  isLoading = true;
  if (showWaitPanel && m_ViewID != waitViewID()) UIHelper::ShowWaitPanel("正在创建UI...");

  // Every way out of the creation ends it: a screen never stays stuck in "creating".
  std::string failure;
  try {
    H_Action<ViewBase*> onView(
        this, [this, resourcesPath](ViewBase* view) { OnViewCreated(view, resourcesPath); });
    engine::Routine create = CreatView(m_ViewID, resourcesPath, std::move(onView));
    co_await std::move(create);
  } catch (...) {
    failure = framework::ExceptionText(std::current_exception());
  }
  // A creation can end without an exception and still deliver no view; m_View is then null and the
  // routine stops below.
  ViewBase* view = failure.empty() ? m_View.get() : nullptr;
  if (!failure.empty()) {
    DbgManager::LogError("无法得到UI模块---->>>:" + resourcesPath + "  Error:" + failure);
    DiscardView(m_View.get());
  }
  if (!view) {
    isLoading = false;
    co_return;
  }

  bool finished = false;
  try {
    engine::Routine init = RunHosted(view, view->Init(this, m_ViewID), &finished);
    co_await std::move(init);
  } catch (...) {
    failure = framework::ExceptionText(std::current_exception());
  }
  // The view is only compared here, not dereferenced, since its object may have been destroyed
  // while Init was suspended.
  if (m_View.get() != view) {
    // Unloaded while it initialised (a hide with release): a show since then creates anew.
    isLoading = false;
    // isLoading is cleared before the restart because the new PreLoadAsync sets it again; clearing
    // it afterwards could wipe that mark.
    if (waitShow) GameTools::StartToolCoroutine(PreLoadAsync(viewID, m_ViewResourcesPath, false));
    co_return;
  }
  // An Init that threw nothing but left finished false counts as stopped, and its half-prepared
  // view is discarded as after an error.
  if (!failure.empty() || !finished) {
    DbgManager::LogError(
        "无法得到UI模块---->>>:" + resourcesPath +
        "  Error:" + (failure.empty() ? std::string("the initialisation was stopped") : failure));
    DiscardView(view);
    isLoading = false;
    co_return;
  }

  framework::GuardedCall(this, "creatFinishCallBack", [&] { CallCreatFinish(view); });
  if (waitShow) {
    // OpenView is overridden by concrete managers and may throw. Catching it here lets isLoading
    // be cleared below; if it stayed true, later ShowView calls would only set waitShow and
    // return.
    try {
      OpenView(viewID, waitParam);
    } catch (...) {
      DbgManager::LogError("显示UI失败:" + framework::ExceptionText(std::current_exception()));
    }
  }
  isLoading = false;
}

void ViewMBaseCore::CancelPendingShow() {
  if (!m_View) waitShow = false;
}

// ---- hide and unload ----

void ViewMBaseCore::HideView(uint32_t viewID, bool isMemoryRelease) {
  ViewBase* view = GetView(viewID);
  UIManager::RemoveView(this, m_ViewID);
  if (view) view->DactiveView(isMemoryRelease);
  // Also withdraws a show queued behind a running creation, which then ends with the view hidden.
  waitShow = false;
}

void ViewMBaseCore::UnloadView(uint32_t) {
  ViewBase* view = m_View.get();
  // Without a view nothing happens, so a repeated call does not uninstall the resource again.
  if (!view) return;
  H_UITools::ActiveUI(view->GetCanvasGroup(), false, true);
  GameTools::DestroyGameObject(view->gameObject(), 0);
  // PreLoadAsync compares m_View after Init, and this reset is how it notices an unload that came
  // in between.
  m_View = nullptr;
  // A destroyed view is not displayed any more.
  UIManager::RemoveView(this, m_ViewID);
  HResourceManager::Uninstall(m_ViewResourcesPath, true);
}

// ---- locks, lookup, parameters ----

void ViewMBaseCore::LockControl(uint32_t) {
  if (ViewBase* view = m_View.get()) view->LockControl();
}

void ViewMBaseCore::UnLockControl(uint32_t) {
  if (ViewBase* view = m_View.get()) view->UnlockControl();
}

// The id is ignored, as a manager holds a single view.
ViewBase* ViewMBaseCore::GetView(uint32_t) { return m_View.get(); }

void ViewMBaseCore::SetUICommonParam(uint32_t, const std::string& key, const std::string& param) {
  ExtensionClass::TryAddEx(commandUIParam, key, param);
}

std::string ViewMBaseCore::GetUICommonParam(uint32_t, const std::string& key,
                                            const std::string& defauleParam) {
  auto it = commandUIParam.find(key);
  return it == commandUIParam.end() ? defauleParam : it->second;
}

}  // namespace H_UIFramework
