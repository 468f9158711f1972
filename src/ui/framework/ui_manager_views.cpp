// UIManager: show, hide, preload, unload, fades, widgets, the displayed set and the locks.
#include <algorithm>
#include <exception>

#include "engine/backend/transcript.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/dbg_manager.h"
#include "framework/tasks/game_tools.h"
#include "framework/tasks/guarded_call.h"
#include "ui/framework/child_panel_base.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_base.h"
#include "ui/framework/view_id.h"
#include "ui/framework/view_mbase_core.h"

namespace H_UIFramework {
namespace {
// Meant for use inside a catch block: std::current_exception() is null outside a handler. Both
// callers are catch (...) blocks that put the text in their log line.
std::string CurrentError() { return framework::ExceptionText(std::current_exception()); }
}  // namespace

// ---- show, hide, preload, unload ----

bool UIManager::CanShowView(uint32_t viewID) {
  // The callback returns true to allow the view, whatever the local name suggests. With no
  // callback set, every view may be shown.
  auto& veto = CanShowViewCallBack();
  return !veto || veto(viewID);
}

void UIManager::ShowView(uint32_t viewID, int param) {
  if (!CanShowView(viewID)) return;
  // An ID with no registered manager is ignored without a log line.
  if (IViewManager* vm = RegisteredManager(viewID)) vm->ShowView(viewID, param);
}

void UIManager::ShowView(const std::string& viewName, int param) {
  ShowView(ViewID::GetViewID(viewName), param);
}

void UIManager::HideView(uint32_t viewID, bool isMemoryRelease) {
  // Exceptions end here as a log line, so one failing view does not stop HideAllUI from going on
  // to the next. The manager lookup is inside the try as well.
  try {
    IViewManager* vm = RegisteredManager(viewID);
    if (!vm) return;
    if (vm->GetView(viewID)) {
      vm->HideView(viewID, isMemoryRelease);
    } else if (auto* base = dynamic_cast<ViewMBaseCore*>(vm)) {
      // A view still being loaded: the creation ends without opening it.
      base->CancelPendingShow();
    }
  } catch (...) {
    DbgManager::LogError("HideView出错!  ViewID:" + std::to_string(viewID) +
                         "  Error:" + CurrentError());
  }
}

void UIManager::HideView(const std::string& viewName, bool isMemoryRelease) {
  HideView(ViewID::GetViewID(viewName), isMemoryRelease);
}

void UIManager::HideAllUI(const std::string& ignoreUI) {
  // The hide list is shared state, filled afresh here and emptied again at the end, so the IDs
  // stand in it only while the hides run. With views 3, 5 and 7 displayed and 5 ignored, it holds
  // 3 and 7.
  auto& list = hideList();
  list.clear();
  const uint32_t ignored = ViewID::GetViewID(ignoreUI);
  for (uint32_t id : Instance().currentDisplayViewList)
    if (id != ignored) list.push_back(id);
  // A copy: hides may take ids out of the displayed set, or hide further views.
  const std::vector<uint32_t> ids = list;
  // The loop walks the local copy, so a hide that calls back into HideAllUI and clears the shared
  // list does not disturb it.
  for (uint32_t id : ids) HideView(id, false);
  hideList().clear();
}

void UIManager::PreLoadView(const std::string& viewName) {
  PreLoadView(ViewID::GetViewID(viewName));
}

void UIManager::PreLoadView(uint32_t viewID) {
  // Starts the preload and returns at once; the handle is dropped, so a caller who must wait uses
  // one of the coroutines below instead.
  GameTools::StartSliceCoroutine(PreLoadViewCoroutine_ViewID(viewID));
}

engine::Routine UIManager::PreLoadViewCoroutine_ViewID(uint32_t viewID) {
  IViewManager* vm = RegisteredManager(viewID);
  if (!vm) {
    DbgManager::LogError("Preload View 失败 : ID:" + std::to_string(viewID));
    co_return;
  }
  // The manager's preload runs as a coroutine of its own, and this one ends only after that has
  // finished.
  engine::Coroutine preload = GameTools::StartSliceCoroutine(vm->PreLoad(viewID));
  co_await preload;
}

// The name is taken by value so that the coroutine frame owns its copy; a reference could outlive
// the caller's string.
engine::Routine UIManager::PreLoadViewCoroutine_ViewName(std::string viewName) {
  engine::Coroutine preload =
      GameTools::StartSliceCoroutine(PreLoadViewCoroutine_ViewID(ViewID::GetViewID(viewName)));
  co_await preload;
}

void UIManager::UnloadView(uint32_t viewID) {
  IViewManager* vm = RegisteredManager(viewID);
  if (!vm) return;
  // Only the manager's own unload is guarded, and a failure is logged rather than passed on. The
  // displayed set is not touched here; taking an ID out of it is RemoveView's job.
  try {
    vm->UnloadView(viewID);
  } catch (...) {
    DbgManager::LogError("UnLoad出错!  ViewID:" + std::to_string(viewID) +
                         "  Error:" + CurrentError());
  }
}

void UIManager::UnloadView(const std::string& viewName) { UnloadView(ViewID::GetViewID(viewName)); }

bool UIManager::ViewIsShow(uint32_t viewID) {
  // Shown means listed in the displayed set that AddView and RemoveView keep, whatever the view's
  // alpha is: a view faded to 0 by DeActiveUI still counts.
  const auto& shown = Instance().currentDisplayViewList;
  return std::find(shown.begin(), shown.end(), viewID) != shown.end();
}

bool UIManager::ViewIsShow(const std::string& viewName) {
  return ViewIsShow(ViewID::GetViewID(viewName));
}

bool UIManager::ViewIsLoad(uint32_t viewID) {
  auto& managers = Instance().managerDic;
  auto it = managers.find(viewID);
  return it != managers.end() && it->second && !it->second->GetView(viewID);
}

// ---- fades and widgets ----

void UIManager::FadeView(uint32_t viewID, float alpha, float time) {
  IViewManager* vm = RegisteredManager(viewID);
  ViewBase* view = vm ? vm->GetView(viewID) : nullptr;
  // A view that has no manager or has not been created is skipped; the fade is not kept for later.
  if (!view) return;
  engine::CanvasGroup* group = view->GetCanvasGroup();
  // A fade in progress gives way to the new one.
  engine::Tweens::Kill(group, false);
  // A time of exactly 0 sets the alpha at once, with no tween.
  if (time == 0)
    group->set_alpha(alpha);
  else
    engine::Tweens::Fade(group, alpha, time);
}

void UIManager::ActiveUI(uint32_t viewID, float time) { FadeView(viewID, 1.0f, time); }
void UIManager::ActiveUI(const std::string& viewName, float time) {
  ActiveUI(ViewID::GetViewID(viewName), time);
}
void UIManager::DeActiveUI(uint32_t viewID, float time) { FadeView(viewID, 0.0f, time); }
void UIManager::DeActiveUI(const std::string& viewName, float time) {
  DeActiveUI(ViewID::GetViewID(viewName), time);
}

void UIManager::ActiveWidgetForView(uint32_t viewID, const std::string& widgetName) {
  // Widgets are switched only on a displayed view; a request for any other view is dropped, not
  // remembered.
  if (!ViewIsShow(viewID)) return;
  IViewManager* vm = RegisteredManager(viewID);
  if (ViewBase* view = vm ? vm->GetView(viewID) : nullptr) view->ActiveWidget(widgetName);
}

void UIManager::DeactivateWidgetForView(uint32_t viewID, const std::string& widgetName) {
  if (!ViewIsShow(viewID)) return;
  IViewManager* vm = RegisteredManager(viewID);
  if (ViewBase* view = vm ? vm->GetView(viewID) : nullptr) view->DeactivateWidget(widgetName);
}

void UIManager::ActiveWidgetForPlanel(uint32_t viewID, const std::string& planelName,
                                      const std::string& widgetName) {
  if (!ViewIsShow(viewID)) return;
  IViewManager* vm = RegisteredManager(viewID);
  ViewBase* view = vm ? vm->GetView(viewID) : nullptr;
  // Each lookup passes null on to the next, so an absent manager, view or panel ends the call
  // quietly.
  if (ChildPanelBase* panel = view ? view->GetChildPanel(planelName) : nullptr)
    panel->ActiveWidget(widgetName);
}

void UIManager::DeactivateWidgetForPlanel(uint32_t viewID, const std::string& planelName,
                                          const std::string& widgetName) {
  if (!ViewIsShow(viewID)) return;
  IViewManager* vm = RegisteredManager(viewID);
  ViewBase* view = vm ? vm->GetView(viewID) : nullptr;
  if (ChildPanelBase* panel = view ? view->GetChildPanel(planelName) : nullptr)
    panel->DeactivateWidget(widgetName);
}

// ---- displayed set and sibling order ----

void UIManager::AddView(IViewManager* viewM, uint32_t viewID) {
  if (!viewM) {
    DbgManager::Log("试图增加的面板为Null");
    return;
  }
  auto& shown = Instance().currentDisplayViewList;
  // An ID stands in the set at most once, and the transcript gets its show line only when the ID
  // is new.
  if (std::find(shown.begin(), shown.end(), viewID) == shown.end()) {
    shown.push_back(viewID);
    engine::Transcript::Line("ui: show " + ViewID::GetViewName(viewID));
  }
  // Runs for a view already displayed too, so showing it again brings it back above its siblings.
  SetViewSiblingIndex(viewM, viewID);
}

void UIManager::RemoveView(IViewManager* viewM, uint32_t viewID) {
  if (!viewM) return;
  auto& shown = Instance().currentDisplayViewList;
  auto it = std::remove(shown.begin(), shown.end(), viewID);
  // Nothing was removed, so no hide line is written; a second removal of the same ID has no
  // effect.
  if (it == shown.end()) return;
  shown.erase(it, shown.end());
  engine::Transcript::Line("ui: hide " + ViewID::GetViewName(viewID));
}

void UIManager::SetViewSiblingIndex(IViewManager* viewM, uint32_t viewID) {
  ViewBase* view = viewM ? viewM->GetView(viewID) : nullptr;
  if (!view) return;
  if (engine::Transform* recorded = view->GetParent()) {
    // The last index under the recorded parent: with 4 children there, the view goes to index 3.
    view->transform()->SetSiblingIndex(recorded->childCount() - 1);
  } else {
    // No recorded parent: drawn above the views already in its layer.
    view->transform()->SetAsLastSibling();
  }
}

void UIManager::SetViewSiblingIndex(uint32_t viewID) {
  auto& managers = Instance().managerDic;
  auto it = managers.find(viewID);
  if (it != managers.end() && it->second) SetViewSiblingIndex(it->second, viewID);
}

// ---- input locks ----

void UIManager::LockControl(uint32_t viewID) {
  // One lock count per view. The manager hears only the changes between 0 and 1: two locks and two
  // unlocks take the count through 1, 2, 1, 0, with one LockControl call at the start and one
  // UnLockControl call at the end.
  auto& locks = Instance().lockViewDic;
  auto it = locks.find(viewID);
  if (it != locks.end()) {
    // Unlocking leaves the entry in the map at 0, so a known view may be unlocked and must then
    // have its manager locked again.
    if (it->second == 0)
      if (IViewManager* vm = RegisteredManager(viewID)) vm->LockControl(viewID);
    locks[viewID] += 1;
    return;
  }
  locks[viewID] = 1;
  if (IViewManager* vm = RegisteredManager(viewID)) vm->LockControl(viewID);
}

void UIManager::UnLockControl(uint32_t viewID) {
  auto& locks = Instance().lockViewDic;
  auto it = locks.find(viewID);
  // An unlock without a matching lock is ignored, which keeps the count from going below 0 and
  // swallowing a later lock.
  if (it == locks.end() || it->second <= 0) return;
  it->second -= 1;
  if (it->second <= 0)
    if (IViewManager* vm = RegisteredManager(viewID)) vm->UnLockControl(viewID);
}

// Locks the displayed views except those listed and returns the IDs it locked; a null list exempts
// none. With 1, 2 and 3 displayed and 2 exempt, it locks and returns 1 and 3. Hand that result to
// UnLockControl, since the displayed set may have changed by then and the counts must balance.
std::vector<uint32_t> UIManager::LockOtherControl(const std::vector<uint32_t>* unLockViewids) {
  std::vector<uint32_t> locked;
  // A copy, so the loop stays valid if a manager's LockControl changes the displayed set.
  const std::vector<uint32_t> shown = Instance().currentDisplayViewList;
  for (uint32_t id : shown) {
    if (unLockViewids &&
        std::find(unLockViewids->begin(), unLockViewids->end(), id) != unLockViewids->end())
      continue;
    locked.push_back(id);
    LockControl(id);
  }
  return locked;
}

void UIManager::UnLockControl(const std::vector<uint32_t>& ids) {
  // Takes one lock off per entry, so an ID listed twice loses two.
  for (uint32_t id : ids) UnLockControl(id);
}

}  // namespace H_UIFramework
