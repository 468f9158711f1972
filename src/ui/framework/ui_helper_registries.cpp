// The nine per-view callback registries of UIHelper; one registration counter for all.
#include "framework/core/world_local.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/view_callback_registry.h"
#include "ui/framework/view_id.h"

namespace {
// State behind the static UIHelper methods. A callback's way in is Register, which stores it under
// a view id and an event id; Call raises it by view id, and Unregister takes it out by both ids.
// The registries are separate lists, so a callback added for open is not run by close or hide.
struct UIHelperRegistries {
  // Starts at 0 and is raised before use, so the first id given out is 1. Registrations of
  // different kinds draw from the same sequence: a view-open callback may get 1, a panel-hide
  // callback 2 and the next view-open callback 3.
  int eventIndex = 0;
  ViewCallbackRegistry<> onViewOpen;
  ViewCallbackRegistry<> onViewClose;
  ViewCallbackRegistry<> onViewHide;
  // The string argument carries the widget or panel name, because the registry is keyed by view
  // alone; a callback interested in one widget has to compare the name itself.
  ViewCallbackRegistry<std::string> onWidgetOpen;
  ViewCallbackRegistry<std::string> onWidgetClose;
  ViewCallbackRegistry<std::string> onWidgetHide;
  ViewCallbackRegistry<std::string> onPanelOpen;
  ViewCallbackRegistry<std::string> onPanelClose;
  ViewCallbackRegistry<std::string> onPanelHide;
};
// Fetches the state through WorldLocal on each call, so registering, raising and removing must run
// for the same world to meet the same callbacks.
UIHelperRegistries& Registries() { return framework::WorldLocal<UIHelperRegistries>(); }
// Name overloads and int overloads share one key space through this cast. A callback registered by
// name can therefore be removed or raised by the int id, provided the caller converts the id in
// the same way.
int ViewIdOf(const std::string& viewName) { return static_cast<int>(ViewID::GetViewID(viewName)); }
}  // namespace

// Hands out a mutable reference to the live counter. Lowering it would make later registrations
// repeat ids that are still in use.
int& UIHelper::eventIndex() { return Registries().eventIndex; }

// The returned id is the caller's handle for removal; keep it together with the view id, since
// UnregisterViewOpen needs both.
int UIHelper::RegisterViewOpen(int viewID, H_Action<> callback) {
  auto& r = Registries();
  // The increment is part of the argument, so the id stored with the callback is the one returned
  // below.
  r.onViewOpen.Add(viewID, ++r.eventIndex, std::move(callback));
  return r.eventIndex;
}
// Resolves the name once, at registration; what is stored is the numeric id, not the name.
int UIHelper::RegisterViewOpen(const std::string& viewName, H_Action<> callback) {
  return RegisterViewOpen(ViewIdOf(viewName), std::move(callback));
}
// Removes from the open registry alone. An id obtained from RegisterViewClose or RegisterViewHide
// has its entry elsewhere and must go to the matching method.
void UIHelper::UnregisterViewOpen(int viewID, int eventID) {
  Registries().onViewOpen.Remove(viewID, eventID);
}
void UIHelper::UnregisterViewOpen(const std::string& viewName, int eventID) {
  UnregisterViewOpen(ViewIdOf(viewName), eventID);
}
// Takes no event id: the raise is addressed to a view, not to a single registration.
void UIHelper::CallViewOpen(int viewID) { Registries().onViewOpen.Raise(viewID); }

// Uses the shared counter as well, so an id does not tell which registry it belongs to; the caller
// has to remember that.
int UIHelper::RegisterViewClose(int viewID, H_Action<> callback) {
  auto& r = Registries();
  r.onViewClose.Add(viewID, ++r.eventIndex, std::move(callback));
  return r.eventIndex;
}
int UIHelper::RegisterViewClose(const std::string& viewName, H_Action<> callback) {
  return RegisterViewClose(ViewIdOf(viewName), std::move(callback));
}
void UIHelper::UnregisterViewClose(int viewID, int eventID) {
  Registries().onViewClose.Remove(viewID, eventID);
}
// The name must resolve to the same view id as at registration, or the removal looks under another
// view.
void UIHelper::UnregisterViewClose(const std::string& viewName, int eventID) {
  UnregisterViewClose(ViewIdOf(viewName), eventID);
}
void UIHelper::CallViewClose(int viewID) { Registries().onViewClose.Raise(viewID); }

int UIHelper::RegisterViewHide(int viewID, H_Action<> callback) {
  auto& r = Registries();
  r.onViewHide.Add(viewID, ++r.eventIndex, std::move(callback));
  return r.eventIndex;
}
int UIHelper::RegisterViewHide(const std::string& viewName, H_Action<> callback) {
  return RegisterViewHide(ViewIdOf(viewName), std::move(callback));
}
void UIHelper::UnregisterViewHide(int viewID, int eventID) {
  Registries().onViewHide.Remove(viewID, eventID);
}
void UIHelper::UnregisterViewHide(const std::string& viewName, int eventID) {
  UnregisterViewHide(ViewIdOf(viewName), eventID);
}
// Raises the hide registry, which is distinct from close; code that must react to both events
// needs two registrations and two ids.
void UIHelper::CallViewHIde(int viewID) { Registries().onViewHide.Raise(viewID); }

// The callback receives the name that CallWidgetOpen is given, and viewID selects the view that
// owns the widget.
int UIHelper::RegisterWidgetOpen(int viewID, H_Action<std::string> callback) {
  auto& r = Registries();
  r.onWidgetOpen.Add(viewID, ++r.eventIndex, std::move(callback));
  return r.eventIndex;
}
int UIHelper::RegisterWidgetOpen(const std::string& viewName, H_Action<std::string> callback) {
  return RegisterWidgetOpen(ViewIdOf(viewName), std::move(callback));
}
void UIHelper::UnregisterWidgetOpen(int viewID, int eventID) {
  Registries().onWidgetOpen.Remove(viewID, eventID);
}
void UIHelper::UnregisterWidgetOpen(const std::string& viewName, int eventID) {
  UnregisterWidgetOpen(ViewIdOf(viewName), eventID);
}
// The name is forwarded as it stands, with no check here that the view has such a widget.
void UIHelper::CallWidgetOpen(int viewID, const std::string& widgetName) {
  Registries().onWidgetOpen.Raise(viewID, widgetName);
}

int UIHelper::RegisterWidgetClose(int viewID, H_Action<std::string> callback) {
  auto& r = Registries();
  r.onWidgetClose.Add(viewID, ++r.eventIndex, std::move(callback));
  return r.eventIndex;
}
int UIHelper::RegisterWidgetClose(const std::string& viewName, H_Action<std::string> callback) {
  return RegisterWidgetClose(ViewIdOf(viewName), std::move(callback));
}
// Counterpart of RegisterWidgetClose: expects the id which that method returned.
void UIHelper::UnregisterWidgeClose(int viewID, int eventID) {
  Registries().onWidgetClose.Remove(viewID, eventID);
}
void UIHelper::UnregisterWidgeClose(const std::string& viewName, int eventID) {
  UnregisterWidgeClose(ViewIdOf(viewName), eventID);
}
void UIHelper::CallWidgetClose(int viewID, const std::string& widgetName) {
  Registries().onWidgetClose.Raise(viewID, widgetName);
}

int UIHelper::RegisterWidgetHide(int viewID, H_Action<std::string> callback) {
  auto& r = Registries();
  r.onWidgetHide.Add(viewID, ++r.eventIndex, std::move(callback));
  return r.eventIndex;
}
int UIHelper::RegisterWidgetHide(const std::string& viewName, H_Action<std::string> callback) {
  return RegisterWidgetHide(ViewIdOf(viewName), std::move(callback));
}
// Counterpart of RegisterWidgetHide, working on the hide registry and not on the close one.
void UIHelper::UnregisterWidgeHide(int viewID, int eventID) {
  Registries().onWidgetHide.Remove(viewID, eventID);
}
void UIHelper::UnregisterWidgeHide(const std::string& viewName, int eventID) {
  UnregisterWidgeHide(ViewIdOf(viewName), eventID);
}
void UIHelper::CallWidgetHide(int viewID, const std::string& widgetName) {
  Registries().onWidgetHide.Raise(viewID, widgetName);
}

// Panel events have registries of their own, so a panel and a widget with the same name in one
// view do not trigger each other's callbacks.
int UIHelper::RegisterPanelOpen(int viewID, H_Action<std::string> callback) {
  auto& r = Registries();
  r.onPanelOpen.Add(viewID, ++r.eventIndex, std::move(callback));
  return r.eventIndex;
}
int UIHelper::RegisterPanelOpen(const std::string& viewName, H_Action<std::string> callback) {
  return RegisterPanelOpen(ViewIdOf(viewName), std::move(callback));
}
void UIHelper::UnregisterPanelOpen(int viewID, int eventID) {
  Registries().onPanelOpen.Remove(viewID, eventID);
}
void UIHelper::UnregisterPanelOpen(const std::string& viewName, int eventID) {
  UnregisterPanelOpen(ViewIdOf(viewName), eventID);
}
// viewID is the owning view's id; the panel is identified by panelName alone.
void UIHelper::CallPanelOpen(int viewID, const std::string& panelName) {
  Registries().onPanelOpen.Raise(viewID, panelName);
}

int UIHelper::RegisterPanelClose(int viewID, H_Action<std::string> callback) {
  auto& r = Registries();
  r.onPanelClose.Add(viewID, ++r.eventIndex, std::move(callback));
  return r.eventIndex;
}
int UIHelper::RegisterPanelClose(const std::string& viewName, H_Action<std::string> callback) {
  return RegisterPanelClose(ViewIdOf(viewName), std::move(callback));
}
void UIHelper::UnregisterPanelClose(int viewID, int eventID) {
  Registries().onPanelClose.Remove(viewID, eventID);
}
void UIHelper::UnregisterPanelClose(const std::string& viewName, int eventID) {
  UnregisterPanelClose(ViewIdOf(viewName), eventID);
}
void UIHelper::CallPanelClose(int viewID, const std::string& panelName) {
  Registries().onPanelClose.Raise(viewID, panelName);
}

int UIHelper::RegisterPanelHide(int viewID, H_Action<std::string> callback) {
  auto& r = Registries();
  r.onPanelHide.Add(viewID, ++r.eventIndex, std::move(callback));
  return r.eventIndex;
}
int UIHelper::RegisterPanelHide(const std::string& viewName, H_Action<std::string> callback) {
  return RegisterPanelHide(ViewIdOf(viewName), std::move(callback));
}
// Needs the view id used at registration along with the event id, although the shared counter
// already gives successive registrations different numbers.
void UIHelper::UnregisterPanelHide(int viewID, int eventID) {
  Registries().onPanelHide.Remove(viewID, eventID);
}
void UIHelper::UnregisterPanelHide(const std::string& viewName, int eventID) {
  UnregisterPanelHide(ViewIdOf(viewName), eventID);
}
void UIHelper::CallPanelHide(int viewID, const std::string& panelName) {
  Registries().onPanelHide.Raise(viewID, panelName);
}
