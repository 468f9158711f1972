/*
 * Pairs a manager, which opens and hides the screen, with a view that owns the bar's parts and
 * motion. Handler links the progress hook to OnPropressUpdate, and Parts gathers the references
 * into the plain pointers that motion_ takes.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text.h"
#include "ui/framework/view_mbase.h"
#include "ui/overlays/loading_bar.h"

class UI_Loading2View;

// The before-play loading screen; the bar is on the view itself.
class UI_Loading2Manager : public H_UIFramework::ViewMBase<UI_Loading2Manager, UI_Loading2View> {
  ENGINE_OBJECT(UI_Loading2Manager, ViewMBase)

  static constexpr const char* kViewName = "UI_Loading2";
  static constexpr int kLayer = 104;

  UI_Loading2Manager();
  void OpenView(uint32_t viewID, int param) override;
  void HideView(uint32_t viewID, bool isMemoryRelease) override;
};

// Follows the UI manager's progress reports exactly while it is open.
class UI_Loading2View : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_Loading2View, H_UIFramework::ViewBase)

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) override;
  void CallHideView() override;
  void OnDestroy() override;
  void OnOpenView(int param) override;
  // Only value reaches the bar; the strings, isSmooth and time are ignored, since the motion uses
  // its own fixed duration.
  void OnPropressUpdate(const std::string& mainString, const std::string& minorString, float value,
                        bool isSmooth, float time);

  engine::Ref<engine::Image> Progress;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::RectTransform> backgroud;
  engine::Ref<engine::RectTransform> pointer;

 private:
  using ProgressHandler = H_Action<std::string, std::string, float, bool, float>;
  // Builds a new handler on each call; removal relies on handlers with the same object and method
  // comparing equal.
  ProgressHandler Handler() { return ProgressHandler(this, &UI_Loading2View::OnPropressUpdate); }
  overlays::LoadingBarParts Parts() const;
  // Kept between reports, because a new report has to stop the tweens of the one before.
  overlays::LoadingBarMotion motion_;
};
