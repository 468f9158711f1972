/*
 * Declares static functions only, with no data members, so no instance is needed. Screen calls
 * come as overloads by numeric id and by view name, and the argument type picks the form. The
 * message-box functions differ in how the kind is given: as an enum, as a number or fixed to one
 * kind. The registries follow one scheme: a Register function returns a number, the matching
 * Unregister function takes that number with the view, and a Call function names the view whose
 * callbacks are meant.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/routine.h"
#include "framework/bus/mvc_interfaces.h"
#include "framework/core/h_action.h"
#include "ui/framework/message_box_type.h"

// The static facade through which the game works the UI: screens by view name or id, fades,
// widgets, toasts, the wait panel, progress, message boxes, notifications to the screens, and
// nine per-view callback registries sharing one registration counter. Main thread only.
// Show, hide and the message-box builders never raise to their callers.
class UIHelper {
 public:
  // ---- show and hide (exceptions are logged here) ----
  static void ShowView(uint32_t id, int param = 0);
  // The name form exists for callers without the id; param has the same default of 0 in both
  // forms, so switching between them changes nothing else.
  static void ShowView(const std::string& viewName, int param = 0);
  // Releasing memory has to be asked for: without the second argument the flag reaches UIManager
  // as false.
  static void HideView(uint32_t id, bool isMemoryRelease = false);
  static void HideView(const std::string& viewName, bool isMemoryRelease = false);
  static bool IsShow(uint32_t id);
  static bool IsShow(const std::string& viewName);

  // ---- forwarders to UIManager ----
  static void PreLoadView(uint32_t id);
  // Returns nothing to wait on. Code that must act after loading can use PreloadViewArray with a
  // single name and a callback.
  static void PreLoadView(const std::string& viewName);
  // Asks a different question from IsShow: each goes to its own UIManager query, so one answer
  // should not be taken for the other.
  static bool ViewIsLoad(uint32_t id);
  static bool ViewIsLoad(const std::string& valueName);
  static void UnloadView(uint32_t id);
  static void UnloadView(const std::string& viewName);
  static void ClearAllUI(const std::string& ignoreUI = "");
  static void SetViewSiblingIndex(const std::string& viewName);
  static void Active(uint32_t id, float time = 0);
  // Takes the same time default as the id form; the value goes unchanged to UIManager::ActiveUI.
  static void Active(const std::string& uiName, float time = 0);
  static void DeActive(uint32_t id, float time = 0);
  static void DeActive(const std::string& uiName, float time = 0);
  // `_viewID` is a view name.
  static void ActiveWidgetForView(const std::string& _viewID, const std::string& widgetName);
  static void DeactivateWidgetForView(const std::string& _viewID, const std::string& widgetName);
  // Both forms for panels need the panel's name besides the view's, because the widget is
  // addressed inside that panel.
  static void ActiveWidgetForPlanel(const std::string& _viewID, const std::string& planelName,
                                    const std::string& widgetName);
  static void DeactivateWidgetForPlanel(const std::string& _viewID, const std::string& planelName,
                                        const std::string& widgetName);
  static void ShowTipes(const std::string& text);
  static void ShowWaitPanel(const std::string& waitText);
  static void HideWaitPanel();
  static void UpdatePropress(const std::string& mainString, const std::string& minorString,
                             float targetPropress, bool isSmooth = false, float timer = 0);
  // Chosen when the second argument is a number. A text there selects the overload above, which
  // also takes the minor string.
  static void UpdatePropress(const std::string& mainString, float targetPropress,
                             bool isSmooth = false, float timer = 0);
  static void CloseMessageBox();

  // ---- preloading a list ----
  // Names split at every "," (not trimmed); one view after the other, then `finishCallBack`.
  static void PreloadViewArray(const std::string& viewNameArray, H_Action<> finishCallBack);
  // PreloadViewArray starts this through GameTools::StartSliceCoroutine. The parameters are by
  // value because the routine outlives the call that creates it.
  static engine::Routine PreloadViewArrayC(std::vector<std::string> array, float sliceMilliSeconds,
                                           H_Action<> finishCallBack);

  // ---- message boxes (title and text unescaped leniently) ----
  static void ShowMessageBox(MessageBoxType messageboxType, const std::string& messageBoxTitle,
                             const std::string& messageText, H_Action<> yesButtonMethod = nullptr,
                             const std::string& yesButtonText = "",
                             H_Action<> noButtonMethod = nullptr,
                             const std::string& noButtonText = "");
  // The number is passed on without a range check, so a value outside MessageBoxType reaches
  // UIManager as given. The defaults match those of ShowMessageBox: no callbacks and empty button
  // texts.
  static void ShowMessageBoxInt(int messageboxType, const std::string& messageBoxTitle,
                                const std::string& messageText,
                                H_Action<> yesButtonMethod = nullptr,
                                const std::string& yesButtonText = "",
                                H_Action<> noButtonMethod = nullptr,
                                const std::string& noButtonText = "");
  // Has no defaults, so a caller must state both callbacks and both button texts; nullptr and ""
  // are accepted, as the defaults of the other two forms show.
  static void ShowMessageBox_Buy(const std::string& messageBoxTitle, const std::string& messageText,
                                 H_Action<> yesButtonMethod, const std::string& yesButtonText,
                                 H_Action<> noButtonMethod, const std::string& noButtonText,
                                 int resCount);

  // ---- notifications ----
  // Names are looked up as they stand (no string is built per message).
  static void SendMVCMsg(std::string_view notifyName);
  static void SendMVCMsg(uint32_t notifyID);
  // Gives the parameter by value, so a caller that no longer needs its own can move it in.
  static void SendMVCMsg(uint32_t notifyID, MVC::Interfaces::NotificationParameter parameter);
  static void SendMVCMsg(std::string_view notifyName, int parameter);
  // Write 1.5f, not 1.5: a double converts equally well to int and to float, so the call would be
  // ambiguous between this overload and the one above.
  static void SendMVCMsg(std::string_view notifyName, float parameter);
  static void SendMVCMsg(std::string_view notifyName, const std::string& parameter);
  // The pointer must be non-null and end in a zero byte, because a std::string is built from it.
  // That string then selects the const std::string& overload.
  static void SendMVCMsg(std::string_view notifyName, const char* parameter) {
    SendMVCMsg(notifyName, std::string(parameter));
  }
  static void SendMVCMsg_M(const std::string& notifyName,
                           MVC::Interfaces::NotificationParameter parameter);

  // ---- callback registries ----
  static int& eventIndex();

  // Keep the returned number: UnregisterViewOpen needs it as eventID, along with the view. View
  // ids are int in the registries but uint32_t in the show, hide and preload calls, so passing one
  // between them converts it. eventIndex returns a reference, so a write through it changes the
  // counter itself.
  static int RegisterViewOpen(int viewID, H_Action<> callback);
  static int RegisterViewOpen(const std::string& viewName, H_Action<> callback);
  static void UnregisterViewOpen(int viewID, int eventID);
  static void UnregisterViewOpen(const std::string& viewName, int eventID);
  static void CallViewOpen(int viewID);

  // Close has its own functions apart from open and hide, so a caller that follows two of these
  // events registers twice and keeps two numbers.
  static int RegisterViewClose(int viewID, H_Action<> callback);
  static int RegisterViewClose(const std::string& viewName, H_Action<> callback);
  static void UnregisterViewClose(int viewID, int eventID);
  static void UnregisterViewClose(const std::string& viewName, int eventID);
  static void CallViewClose(int viewID);

  // The raising function for this group is CallViewHIde, and the remover is UnregisterViewHide.
  static int RegisterViewHide(int viewID, H_Action<> callback);
  static int RegisterViewHide(const std::string& viewName, H_Action<> callback);
  static void UnregisterViewHide(int viewID, int eventID);
  static void UnregisterViewHide(const std::string& viewName, int eventID);
  static void CallViewHIde(int viewID);

  // Registration states only the view, not a widget. The widget's name is an argument of
  // CallWidgetOpen, and the callback type takes a string, so a callback that cares about one
  // widget has to compare names.
  static int RegisterWidgetOpen(int viewID, H_Action<std::string> callback);
  static int RegisterWidgetOpen(const std::string& viewName, H_Action<std::string> callback);
  static void UnregisterWidgetOpen(int viewID, int eventID);
  static void UnregisterWidgetOpen(const std::string& viewName, int eventID);
  static void CallWidgetOpen(int viewID, const std::string& widgetName);

  // A number from here goes back through UnregisterWidgeClose, not through the removers of the
  // open or hide group.
  static int RegisterWidgetClose(int viewID, H_Action<std::string> callback);
  static int RegisterWidgetClose(const std::string& viewName, H_Action<std::string> callback);
  static void UnregisterWidgeClose(int viewID, int eventID);
  static void UnregisterWidgeClose(const std::string& viewName, int eventID);
  static void CallWidgetClose(int viewID, const std::string& widgetName);

  // The matching remover is UnregisterWidgeHide, and CallWidgetHide carries the widget name.
  static int RegisterWidgetHide(int viewID, H_Action<std::string> callback);
  static int RegisterWidgetHide(const std::string& viewName, H_Action<std::string> callback);
  static void UnregisterWidgeHide(int viewID, int eventID);
  static void UnregisterWidgeHide(const std::string& viewName, int eventID);
  static void CallWidgetHide(int viewID, const std::string& widgetName);

  // Panels follow the widget scheme: keyed by view, with the panel's name given to CallPanelOpen
  // and a callback that takes a string.
  static int RegisterPanelOpen(int viewID, H_Action<std::string> callback);
  static int RegisterPanelOpen(const std::string& viewName, H_Action<std::string> callback);
  static void UnregisterPanelOpen(int viewID, int eventID);
  static void UnregisterPanelOpen(const std::string& viewName, int eventID);
  static void CallPanelOpen(int viewID, const std::string& panelName);

  // The number returned belongs with UnregisterPanelClose and the same view.
  static int RegisterPanelClose(int viewID, H_Action<std::string> callback);
  static int RegisterPanelClose(const std::string& viewName, H_Action<std::string> callback);
  static void UnregisterPanelClose(int viewID, int eventID);
  static void UnregisterPanelClose(const std::string& viewName, int eventID);
  static void CallPanelClose(int viewID, const std::string& panelName);

  // Separate from the panel close group, with its own remover and its own raising function, so
  // code that needs both events registers in both.
  static int RegisterPanelHide(int viewID, H_Action<std::string> callback);
  static int RegisterPanelHide(const std::string& viewName, H_Action<std::string> callback);
  static void UnregisterPanelHide(int viewID, int eventID);
  static void UnregisterPanelHide(const std::string& viewName, int eventID);
  static void CallPanelHide(int viewID, const std::string& panelName);
};
