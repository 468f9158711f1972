#pragma once
#include <cstdint>
#include <string>

#include "engine/core/fields.h"
#include "engine/routine/routine.h"
#include "ui/framework/view_mbase.h"
#include "ui/overlays/wait_icon.h"

class UI_WaitView;

// The wait panel: serves UIManager::ShowWaitCallBack and HideWaitCallBack, and hides itself
// 2 s (scaled) after its latest show unless something hides it first.
class UI_WaitManager : public H_UIFramework::ViewMBase<UI_WaitManager, UI_WaitView> {
  ENGINE_OBJECT(UI_WaitManager, ViewMBase)

  static constexpr const char* kViewName = "UI_Wait";
  static constexpr int kLayer = 105;
  static constexpr float kTimeOutSeconds = 2.0f;

  UI_WaitManager();
  engine::Routine Init() override;
  void OpenView(uint32_t viewID, int param) override;
  void HideView(uint32_t viewID, bool isMemoryRelease) override;
  // The text is not shown: the panel has none.
  void ShowPanel(const std::string& text);
  void HidePanel();
  engine::Routine StartTimeOut();

  engine::Coroutine timeOutCoroutine;
  bool Show = false;

 private:
  void StopTimeOut();
};

// Runs the spinner while open.
class UI_WaitView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_WaitView, H_UIFramework::ViewBase)

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) override;
  void OnOpenView(int param) override;
  void OnCloseView() override;

  engine::Ref<WaitIcon> frame;
};
