/*
 * Declares the toast manager, which receives and keeps the text, and the view, which displays it.
 * The two share tipText through the view's reference to the manager.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/fields.h"
#include "engine/ui/text/text.h"
#include "framework/bus/nhandle_attribute.h"
#include "ui/framework/view_mbase.h"
#include "ui/tween/h_play_tween.h"

class UI_TipBarView;

// The toast bar: serves UIManager::ShowTipCallBack. Only the latest toast's text is kept.
class UI_TipBarManager : public H_UIFramework::ViewMBase<UI_TipBarManager, UI_TipBarView> {
  ENGINE_OBJECT(UI_TipBarManager, ViewMBase)

  static constexpr const char* kViewName = "UI_TipBar";
  // ShowTips sends this name and the view registers ShowTip under it, so both sides use the one
  // constant.
  static constexpr const char* kShowTipsMsg = "ShowTips";
  static constexpr int kLayer = 106;

  UI_TipBarManager();
  void OpenView(uint32_t viewID, int param) override;
  void HideView(uint32_t viewID, bool isMemoryRelease) override;
  void ShowTips(const std::string& text);

  // If ShowTips runs twice before the view handles the first message, both messages show the
  // second text.
  std::string tipText;
};

// Shows the manager's latest toast text and restarts the toast's animation.
class UI_TipBarView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_TipBarView, H_UIFramework::ViewBase)

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) override;
  static void RegisterNotificationHandlers(NHandleTable& t);
  void ShowTip();

  // Filled in Init by a dynamic_cast; null if the manager is of another type, which ShowTip checks
  // for.
  engine::Ref<UI_TipBarManager> m;
  engine::Ref<engine::Text> text;
  engine::Ref<HPlayTween> tween;
};
