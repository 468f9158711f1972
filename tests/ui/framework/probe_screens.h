/*
 * Declares the screens, panels and widgets that the UI tests open, each overriding the framework's
 * hooks to write one journal line so that a test can read back the order of events. Managers sit
 * on a common template that forwards show and hide to their view. A second family of managers
 * shares one plain view and is set up to fail at different points of creation. The hook bodies and
 * the type registrations are in the matching source file.
 */
#pragma once
// Screens made only for these tests; their templates are written by UIFrameworkTest::UseProbePack.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/bus/nhandle_attribute.h"
#include "framework/core/world_local.h"
#include "support/journal.h"
#include "ui/framework/child_panel_base.h"
#include "ui/framework/ui_widget_base.h"
#include "ui/framework/view_mbase.h"

namespace uifw_test {

// What the probes should do in this world.
struct ProbeSwitches {
  // Read by PlainView::Init and obeyed only under ThrowingManager, so setting it does not disturb
  // the other plain screens.
  bool throwInInit = false;
};
inline ProbeSwitches& Switches() { return framework::WorldLocal<ProbeSwitches>(); }

// The override pattern of every concrete manager.
template <class T, class V>
class StandardManager : public H_UIFramework::ViewMBase<T, V> {
 public:
  using Base = H_UIFramework::ViewMBase<T, V>;
  // The base call comes first because it may create the view. If there is still none afterwards,
  // the forwarding is skipped.
  void OpenView(uint32_t id, int param) override {
    Base::OpenView(id, param);
    if (V* view = this->View()) view->CallShowView(param);
  }
  void HideView(uint32_t id, bool release) override {
    // Fetched before the base call, so the view that was shown still gets CallHideView even when
    // View() no longer returns it afterwards.
    V* view = this->View();
    Base::HideView(id, release);
    if (view) view->CallHideView();
  }
};

// Five handlers differ only in their argument and in the word they write, so a journal line such
// as view.int:7 tells which one a message reached and with what value.
class ProbeView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(uifw_test::ProbeView, H_UIFramework::ViewBase)

  engine::Routine Init(H_UIFramework::IViewManager* m, uint32_t id) override;
  engine::Routine OnInit() override;
  void OnOpenView(int param) override;
  void OnCloseView() override;
  void OnDactiveView(bool release) override;
  void OnDestroy() override;

  static void RegisterNotificationHandlers(NHandleTable& t);
  void OnMsg() { Say("void"); }
  void OnMsgInt(int v) { Say("int:" + std::to_string(v)); }
  // Keeps one decimal as a whole number, which spares the tests from comparing float text: 1.5 is
  // written as 15. Further decimals are cut, not rounded, so 1.25 gives 12.
  void OnMsgFloat(float v) { Say("float:" + std::to_string(static_cast<int>(v * 10))); }
  void OnMsgString(const std::string& v) { Say("string:" + v); }
  void OnMsgRecord(const std::shared_ptr<MVC::Interfaces::INotification>& n) {
    // A missing record and a record without parameters both count as 0.
    Say("record:" + std::to_string(n && n->Parameter() ? n->Parameter()->size() : 0));
  }

 private:
  void Say(const std::string& what) { testing_support::Note("view." + what); }
};

class ProbeManager : public StandardManager<ProbeManager, ProbeView> {
  ENGINE_OBJECT(uifw_test::ProbeManager, StandardManager)

  static constexpr const char* kViewName = "UI_FwProbe";
  // The view name given here is also the one tests pass to UIHelper, so both come from the same
  // constant.
  ProbeManager() { Install("UI/UI_FwProbe/UI_FwProbe", kViewName); }
  void UnloadView(uint32_t id) override;
  static void RegisterNotificationHandlers(NHandleTable& t);
  void OnMsg() { testing_support::Note("manager.void"); }
};

// The panel's name ends each line, because several panels of this type live in one view and only
// the name tells them apart.
class ProbePanel : public H_UIFramework::ChildPanelBase {
  ENGINE_OBJECT(uifw_test::ProbePanel, H_UIFramework::ChildPanelBase)

  void OnStackTop() override;
  void OnStackCover() override;
  void OnPopStack() override;
  engine::Routine OnInit(H_UIFramework::ViewBase* parent) override;
  static void RegisterNotificationHandlers(NHandleTable& t);
  void OnMsg() { testing_support::Note("panel.void:" + GetPanelName()); }
};

// Overrides both the immediate deactivation and the later hiding, so the delay between the two can
// be seen in the journal.
class ProbeWidget : public UIWidgetBase {
  ENGINE_OBJECT(uifw_test::ProbeWidget, UIWidgetBase)

  engine::Routine Init(H_UIFramework::ViewBase* parent) override;
  engine::Routine OnInit(H_UIFramework::ViewBase* parent) override;
  void OnActiveWidget() override;
  void OnDeactivateWidget() override;
  void HideWidget() override;
  static void RegisterNotificationHandlers(NHandleTable& t);
  void OnMsg() { testing_support::Note("widget.void:" + GetWidgetName()); }
};

// A view with nothing of its own, for the screens whose creation fails.
class PlainView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(uifw_test::PlainView, H_UIFramework::ViewBase)

  engine::Routine Init(H_UIFramework::IViewManager* m, uint32_t id) override;
  static void RegisterNotificationHandlers(NHandleTable& t);
  // Several managers show this same view type, so the instance id is what separates their lines.
  void OnMsg() { testing_support::Note("plain.void:" + std::to_string(GetInstanceID())); }
};

// Creation failures: no template, a layer key outside the twenty, a template without the view
// component, an exception in Init (while Switches().throwInInit is set).
#define UIFW_FAILING_MANAGER(Class, Name, Path)            \
  class Class : public StandardManager<Class, PlainView> { \
    ENGINE_OBJECT(uifw_test::Class, StandardManager)       \
    static constexpr const char* kViewName = Name;         \
    Class();                                               \
  };
// Three of these use the same good template, UI_FwPlain. What sets them apart is the layer key and
// the exception, and PlainManager is the one that should succeed. The macro only declares the
// constructors.
UIFW_FAILING_MANAGER(MissingTemplateManager, "UI_FwMissing", "UI/UI_FwMissing/Nothing")
UIFW_FAILING_MANAGER(BadLayerManager, "UI_FwBadLayer", "UI/UI_FwPlain/UI_FwPlain")
UIFW_FAILING_MANAGER(NoViewManager, "UI_FwNoView", "UI/UI_FwNoView/UI_FwNoView")
UIFW_FAILING_MANAGER(ThrowingManager, "UI_FwThrow", "UI/UI_FwPlain/UI_FwPlain")
UIFW_FAILING_MANAGER(PlainManager, "UI_FwPlain", "UI/UI_FwPlain/UI_FwPlain")
#undef UIFW_FAILING_MANAGER

// Enough managers that Init_UI needs its third frame.
inline constexpr int kPacingManagers = 26;

}  // namespace uifw_test
