#pragma once
#include <cstdint>

#include "engine/core/fields.h"
#include "engine/ui/text/text.h"
#include "ui/framework/view_mbase.h"

class UI_TouchView;

// The touch layer. It reads no input itself; in a debug build it shows the quality tier.
class UI_TouchManager : public H_UIFramework::ViewMBase<UI_TouchManager, UI_TouchView> {
  ENGINE_OBJECT(UI_TouchManager, ViewMBase)

  static constexpr const char* kViewName = "UI_Touch";

  UI_TouchManager();
  void OpenView(uint32_t viewID, int param) override;
  void HideView(uint32_t viewID, bool isMemoryRelease) override;
};

class UI_TouchView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_TouchView, H_UIFramework::ViewBase)

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) override;
  void CallShowView(int param) override;

  engine::Ref<engine::Text> gameStateText;
};
