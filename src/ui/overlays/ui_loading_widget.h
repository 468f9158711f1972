/*
 * Declares the bar widget, which holds the part references and the running motion and receives the
 * progress reports itself. The lifecycle overrides add and remove the subscription built by
 * Handler. kScreenName repeats the value of UI_LoadingManager::kViewName, so the two have to
 * change together.
 */
#pragma once
#include <string>

#include "engine/core/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text.h"
#include "ui/framework/ui_widget_base.h"
#include "ui/overlays/loading_bar.h"

// The bar of the start-up loading screen: follows the UI manager's progress reports while it
// is active and its screen is shown.
class UI_Loading_Widget : public UIWidgetBase {
  ENGINE_OBJECT(UI_Loading_Widget, UIWidgetBase)

  static constexpr const char* kScreenName = "UI_Loading";

  void Fields(engine::FieldVisitor& v) override;
  void OnActiveWidget() override;
  void OnDeactivateWidget() override;
  void OnDestroy() override;
  // Uses value alone; the other arguments are there to fit the hook's signature.
  void OnPropressUpdate(const std::string& mainString, const std::string& minorString, float value,
                        bool isSmooth, float time);

  engine::Ref<engine::Image> Progress;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::RectTransform> backgroud;
  engine::Ref<engine::RectTransform> pointer;

 private:
  using ProgressHandler = H_Action<std::string, std::string, float, bool, float>;
  ProgressHandler Handler() { return ProgressHandler(this, &UI_Loading_Widget::OnPropressUpdate); }
  overlays::LoadingBarParts Parts() const;
  overlays::LoadingBarMotion motion_;
};
