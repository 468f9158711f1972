#pragma once
#include <cstdint>
#include <memory>

#include "framework/bus/mvc_interfaces.h"
#include "framework/bus/nhandle_attribute.h"
#include "ui/framework/view_mbase.h"

class UI_HpBarView;

// The HP-bar screen; its bars live in UI_HpBarGroupWidget widgets.
class UI_HpBarManager : public H_UIFramework::ViewMBase<UI_HpBarManager, UI_HpBarView> {
  ENGINE_OBJECT(UI_HpBarManager, ViewMBase)

  static constexpr const char* kViewName = "UI_HpBar";
  static constexpr const char* kAddMsg = "AddM";

  UI_HpBarManager();
  void OpenView(uint32_t viewID, int param) override;
  void HideView(uint32_t viewID, bool isMemoryRelease) override;
};

// "AddM" [widget name, target]: a bar over the target in the named group widget.
class UI_HpBarView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_HpBarView, H_UIFramework::ViewBase)

  static void RegisterNotificationHandlers(NHandleTable& t);
  void AddHpBar(const std::shared_ptr<MVC::Interfaces::INotification>& notification);
};
