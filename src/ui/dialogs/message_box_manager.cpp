#include "ui/dialogs/message_box_manager.h"

#include <string>

#include "engine/ui/canvas_group.h"
#include "framework/core/dbg_manager.h"
#include "framework/tasks/game_tools.h"
#include "framework/tasks/guarded_call.h"
#include "ui/dialogs/message_panel_base.h"
#include "ui/dialogs/preload_ui_message_box.h"
#include "ui/framework/h_ui_tools.h"
#include "ui/framework/ui_manager.h"

ENGINE_REGISTER(MessageBoxManager);

MessageBoxManager::MessageBoxManager() {
  Install(kResourcesPath, kViewName);
  using Handler = void (MessageBoxManager::*)(const MessageBoxParam&);
  H_UIFramework::UIManager::ShowMessageCallBack() +=
      H_Action<MessageBoxParam>(this, static_cast<Handler>(&MessageBoxManager::ShowView));
  H_UIFramework::UIManager::OnInit() += H_Action<>(this, &MessageBoxManager::OnUIInit);
}

void MessageBoxManager::ShowView(const MessageBoxParam& param) {
  if (!H_UIFramework::UIManager::inited() && PreLoad_UI_MessageBox::IsListening()) {
    // The boot scene's box answers until the framework is up; both answering would run the
    // callbacks twice.
    return;
  }
  m_modelQueue.push_back(ToModel(param));
  // Before the framework is up there is no root to create the view under: OnUIInit shows it.
  if (!H_UIFramework::UIManager::inited()) return;
  if (!showing) {
    ViewMBase::ShowView(m_ViewID, 0);  // while the view is made, this asks it to open when done
    return;
  }
  // Open without a request (shown by name): nothing would ever take this one off the queue.
  MessageBoxView* view = View();
  if (view && !hidePending_ && !view->m_CurrentMessage) OpenView(m_ViewID, 0);
}

void MessageBoxManager::OnUIInit() {
  if (!showing && !m_modelQueue.empty()) ViewMBase::ShowView(m_ViewID, 0);
}

void MessageBoxManager::OpenView(uint32_t viewID, int param) {
  if (hidePending_) {
    // An open while a hide waits keeps the box: the request it shows must not be closed.
    ++hideTicket_;
    hidePending_ = false;
    pendingRelease_ = false;
  }
  ViewMBase::OpenView(viewID, param);
  MessageBoxView* view = View();
  if (!view) return;
  if (!showing) {
    view->CallShowView(param);
    showing = true;
  }
  ShowNextRequest(view);
}

void MessageBoxManager::ShowNextRequest(MessageBoxView* view) {
  bool dropped = false;
  while (!m_modelQueue.empty()) {
    m_CurrentModel = std::move(m_modelQueue.front());
    m_modelQueue.pop_front();
    view->ShowMessagebox(*m_CurrentModel);
    if (view->m_CurrentMessage) return;
    DbgManager::LogError("MessageBox: no panel for message kind " +
                         std::to_string(m_CurrentModel->messageBoxType) +
                         ", the request is dropped: " + m_CurrentModel->messageBoxTitle);
    dropped = true;
  }
  // Nothing left to show: an empty box must not stay open and block input.
  if (dropped) {
    view->CallHideView();
    Hide(m_ViewID, false);
  }
}

void MessageBoxManager::HideView(uint32_t viewID, bool isMemoryRelease) {
  if (hidePending_) {
    pendingRelease_ = pendingRelease_ || isMemoryRelease;
    return;
  }
  MessageBoxView* view = View();
  if (view) view->CallHideView();
  hidePending_ = true;
  pendingRelease_ = isMemoryRelease;
  const float delay = view ? view->delayHideUITime : 0.0f;
  const uint64_t ticket = ++hideTicket_;
  GameTools::DelayInvoke(H_Action<>(this,
                                    [this, viewID, ticket] {
                                      if (ticket != hideTicket_) return;  // cancelled by an open
                                      hidePending_ = false;
                                      Hide(viewID, pendingRelease_);
                                    }),
                         delay);
}

void MessageBoxManager::Hide(uint32_t viewID, bool isMemoryRelease) {
  if (!m_modelQueue.empty()) {
    if (View()) {
      OpenView(viewID, 0);
      return;
    }
    // The view was unloaded meanwhile: create it again for the waiting request.
    showing = false;
    ViewMBase::ShowView(m_ViewID, 0);
    return;
  }
  if (MessageBoxView* view = View()) {
    view->OnDactiveView(isMemoryRelease);
    if (MessageBoxView* still = View()) still->CloseView();
    H_UIFramework::UIManager::RemoveView(this, m_ViewID);
    if (MessageBoxView* still = View(); still && !isMemoryRelease)
      H_UITools::ActiveUI(still->GetCanvasGroup(), false, false);
  }
  showing = false;
}

void MessageBoxManager::OnYesButtonClick() {
  if (!m_CurrentModel) return;
  const H_Action<> callback = m_CurrentModel->yesButtonMethod;  // the call may queue or show more
  if (callback) framework::GuardedCall(this, "yesButtonMethod", [&] { callback(); });
}

void MessageBoxManager::OnNoButtonClick() {
  if (!m_CurrentModel) return;
  const H_Action<> callback = m_CurrentModel->noButtonMethod;
  if (callback) framework::GuardedCall(this, "noButtonMethod", [&] { callback(); });
}
