/*
 * Passes static UI calls on to UIManager, and notifications to Gate. Name overloads first turn the
 * name into an id through ViewID::GetViewID, then take the path of the id overload or call
 * UIManager directly. Show, hide and message-box calls on UIManager run inside a handler that logs
 * the exception text and returns normally; the other forwarders have no handler of their own.
 * Preloading a list runs as a coroutine that finishes one view before it starts the next.
 */
#include "ui/framework/ui_helper.h"

#include <exception>

#include "framework/bus/gate.h"
#include "framework/bus/msg_manager.h"
#include "framework/core/dbg_manager.h"
#include "framework/tasks/game_tools.h"
#include "framework/tasks/guarded_call.h"
#include "ui/framework/regex_unescape.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_id.h"

using H_UIFramework::UIManager;

namespace {
// Call it only from inside a catch block: std::current_exception is null when no exception is
// being handled.
std::string CurrentError() { return framework::ExceptionText(std::current_exception()); }
}  // namespace

// ---- show and hide ----

void UIHelper::ShowView(uint32_t id, int param) {
  try {
    UIManager::ShowView(id, param);
  } catch (...) {
    // The exception stops here and the function returns void, so a caller learns of a failed show
    // only from the log or by asking IsShow.
    DbgManager::LogError("显示UI失败:" + CurrentError());
  }
}
void UIHelper::ShowView(const std::string& viewName, int param) {
  ShowView(ViewID::GetViewID(viewName), param);
}

void UIHelper::HideView(uint32_t id, bool isMemoryRelease) {
  try {
    UIManager::HideView(id, isMemoryRelease);
  } catch (...) {
    DbgManager::LogError("关闭UI失败:" + CurrentError());
  }
}
void UIHelper::HideView(const std::string& viewName, bool isMemoryRelease) {
  HideView(ViewID::GetViewID(viewName), isMemoryRelease);
}

// Has no handler of its own, unlike ShowView and HideView: an exception from UIManager would reach
// the caller.
bool UIHelper::IsShow(uint32_t id) { return UIManager::ViewIsShow(id); }
bool UIHelper::IsShow(const std::string& viewName) { return IsShow(ViewID::GetViewID(viewName)); }

// ---- forwarders ----

void UIHelper::PreLoadView(uint32_t id) { UIManager::PreLoadView(id); }
void UIHelper::PreLoadView(const std::string& viewName) {
  PreLoadView(ViewID::GetViewID(viewName));
}
bool UIHelper::ViewIsLoad(uint32_t id) { return UIManager::ViewIsLoad(id); }
bool UIHelper::ViewIsLoad(const std::string& valueName) {
  return ViewIsLoad(ViewID::GetViewID(valueName));
}
void UIHelper::UnloadView(uint32_t id) { UIManager::UnloadView(id); }
void UIHelper::UnloadView(const std::string& viewName) { UnloadView(ViewID::GetViewID(viewName)); }
// The string goes to UIManager::HideAllUI as it stands; unlike the name parameters around it, it
// is not turned into a view id here.
void UIHelper::ClearAllUI(const std::string& ignoreUI) { UIManager::HideAllUI(ignoreUI); }
void UIHelper::SetViewSiblingIndex(const std::string& viewName) {
  UIManager::SetViewSiblingIndex(ViewID::GetViewID(viewName));
}
void UIHelper::Active(uint32_t id, float time) { UIManager::ActiveUI(id, time); }
void UIHelper::Active(const std::string& uiName, float time) {
  Active(ViewID::GetViewID(uiName), time);
}
void UIHelper::DeActive(uint32_t id, float time) { UIManager::DeActiveUI(id, time); }
void UIHelper::DeActive(const std::string& uiName, float time) {
  DeActive(ViewID::GetViewID(uiName), time);
}
// The view name becomes an id, but the widget name is passed on as text for UIManager to resolve.
void UIHelper::ActiveWidgetForView(const std::string& _viewID, const std::string& widgetName) {
  UIManager::ActiveWidgetForView(ViewID::GetViewID(_viewID), widgetName);
}
void UIHelper::DeactivateWidgetForView(const std::string& _viewID, const std::string& widgetName) {
  UIManager::DeactivateWidgetForView(ViewID::GetViewID(_viewID), widgetName);
}
// Three levels are addressed here: the view by id, then the panel and the widget by name.
void UIHelper::ActiveWidgetForPlanel(const std::string& _viewID, const std::string& planelName,
                                     const std::string& widgetName) {
  UIManager::ActiveWidgetForPlanel(ViewID::GetViewID(_viewID), planelName, widgetName);
}
void UIHelper::DeactivateWidgetForPlanel(const std::string& _viewID, const std::string& planelName,
                                         const std::string& widgetName) {
  UIManager::DeactivateWidgetForPlanel(ViewID::GetViewID(_viewID), planelName, widgetName);
}
void UIHelper::ShowTipes(const std::string& text) { UIManager::ShowTips(text); }
void UIHelper::ShowWaitPanel(const std::string& waitText) { UIManager::ShowWaitPanel(waitText); }
void UIHelper::HideWaitPanel() { UIManager::HideWaitPanel(); }
void UIHelper::UpdatePropress(const std::string& mainString, const std::string& minorString,
                              float targetPropress, bool isSmooth, float timer) {
  UIManager::UpdatePropress(mainString, minorString, targetPropress, isSmooth, timer);
}
void UIHelper::UpdatePropress(const std::string& mainString, float targetPropress, bool isSmooth,
                              float timer) {
  // The minor text is passed as an empty string, so both overloads end in the same UIManager call.
  UpdatePropress(mainString, "", targetPropress, isSmooth, timer);
}
void UIHelper::CloseMessageBox() { UIManager::HideMessageBox(); }

// ---- preloading a list ----

void UIHelper::PreloadViewArray(const std::string& viewNameArray, H_Action<> finishCallBack) {
  std::vector<std::string> names;
  size_t start = 0;
  // Each pass adds one piece, even an empty one: "A,,B" gives "A", "" and "B", and "A, B" gives
  // "A" and " B" with its space. An empty input still yields one empty name.
  for (;;) {
    size_t comma = viewNameArray.find(',', start);
    // After the last comma the length is npos, which takes the rest of the string.
    names.push_back(viewNameArray.substr(
        start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // The list and the callback are moved into the coroutine, since this function returns without
  // waiting for the views to load.
  GameTools::StartSliceCoroutine(PreloadViewArrayC(std::move(names), 0, std::move(finishCallBack)));
}

// The array and callback are taken by value so that they live in the coroutine's frame. References
// to the caller's locals would dangle once PreloadViewArray has returned and the routine resumes.
engine::Routine UIHelper::PreloadViewArrayC(std::vector<std::string> array, float,
                                            H_Action<> finishCallBack) {
  for (const std::string& name : array) {
    engine::Coroutine preload =
        GameTools::StartSliceCoroutine(UIManager::PreLoadViewCoroutine_ViewName(name));
    // Waiting here, inside the loop, is what keeps the order: the second name is not started until
    // the first preload has ended.
    co_await preload;
  }
  // An empty callback is allowed and skipped. With an empty array the loop does nothing and the
  // callback runs straight away.
  if (finishCallBack) finishCallBack();
}

// ---- message boxes ----

void UIHelper::ShowMessageBox(MessageBoxType messageboxType, const std::string& messageBoxTitle,
                              const std::string& messageText, H_Action<> yesButtonMethod,
                              const std::string& yesButtonText, H_Action<> noButtonMethod,
                              const std::string& noButtonText) {
  // The enum is reduced to its number because MessageBoxParam stores the kind as an int; eYesNo,
  // for example, travels as 4.
  ShowMessageBoxInt(static_cast<int>(messageboxType), messageBoxTitle, messageText,
                    std::move(yesButtonMethod), yesButtonText, std::move(noButtonMethod),
                    noButtonText);
}

void UIHelper::ShowMessageBoxInt(int messageboxType, const std::string& messageBoxTitle,
                                 const std::string& messageText, H_Action<> yesButtonMethod,
                                 const std::string& yesButtonText, H_Action<> noButtonMethod,
                                 const std::string& noButtonText) {
  // The try block also covers the unescaping and the building of the parameter, not just the call
  // to UIManager.
  try {
    // The arguments must follow the field order of MessageBoxParam. Title and text are unescaped,
    // so a typed backslash and n become a line break, while the two button texts are passed on
    // unchanged.
    UIManager::ShowMessageBox(MessageBoxParam(
        messageboxType, RegexUnescape(messageBoxTitle), RegexUnescape(messageText),
        std::move(yesButtonMethod), yesButtonText, std::move(noButtonMethod), noButtonText));
  } catch (...) {
    DbgManager::LogError("显示UI失败:" + CurrentError());
  }
}

void UIHelper::ShowMessageBox_Buy(const std::string& messageBoxTitle,
                                  const std::string& messageText, H_Action<> yesButtonMethod,
                                  const std::string& yesButtonText, H_Action<> noButtonMethod,
                                  const std::string& noButtonText, int) {
  // Fixes the kind at eBuy (5) and then shares the path of the other boxes, with the same
  // unescaping and the same handler.
  ShowMessageBoxInt(static_cast<int>(MessageBoxType::eBuy), messageBoxTitle, messageText,
                    std::move(yesButtonMethod), yesButtonText, std::move(noButtonMethod),
                    noButtonText);
}

// ---- notifications ----

void UIHelper::SendMVCMsg(std::string_view notifyName) {
  // Gate works with numeric ids, so a name is looked up on each send. Code that already has the id
  // can use the uint32_t overload and skip the lookup.
  Gate::Instance().SendNotification(MsgManager::GetMsg(notifyName));
}
void UIHelper::SendMVCMsg(uint32_t notifyID) { Gate::Instance().SendNotification(notifyID); }
void UIHelper::SendMVCMsg(uint32_t notifyID, MVC::Interfaces::NotificationParameter parameter) {
  // The parameter is a by-value argument and is moved, so handing it on adds no further copy here.
  Gate::Instance().SendNotification(notifyID, std::move(parameter));
}
void UIHelper::SendMVCMsg(std::string_view notifyName, int parameter) {
  // The int is converted to a NotificationParameter by the call; the float and string overloads do
  // the same with their types.
  Gate::Instance().SendNotification(MsgManager::GetMsg(notifyName), parameter);
}
void UIHelper::SendMVCMsg(std::string_view notifyName, float parameter) {
  Gate::Instance().SendNotification(MsgManager::GetMsg(notifyName), parameter);
}
void UIHelper::SendMVCMsg(std::string_view notifyName, const std::string& parameter) {
  Gate::Instance().SendNotification(MsgManager::GetMsg(notifyName), parameter);
}
void UIHelper::SendMVCMsg_M(const std::string& notifyName,
                            MVC::Interfaces::NotificationParameter parameter) {
  // Accepts a ready-made NotificationParameter together with a name, which the SendMVCMsg
  // overloads offer only with an id.
  Gate::Instance().SendNotification(MsgManager::GetMsg(notifyName), std::move(parameter));
}
