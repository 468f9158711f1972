#pragma once
#include <string>

#include "engine/core/fields.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/slider.h"
#include "ui/framework/ui_widget_base.h"

// A slider bar fed by the UI manager's progress event while the widget is active: jumps to the
// target, or moves there smoothly over the given time.
class ProgressBarWidget : public UIWidgetBase {
  ENGINE_OBJECT(ProgressBarWidget, UIWidgetBase)

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnDestroy() override { Unsubscribe(); }
  void OnActiveWidget() override;
  void OnDeactivateWidget() override;

  void OnProgressUpdate(std::string mainText, std::string minorText, float target, bool smooth,
                        float time);
  // Shows the slider's value in valueFormath.
  void SetValueText();

  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> value;
  std::string valueFormath = "F2";
  engine::Ref<engine::Text> mianDescription;
  engine::Ref<engine::Text> minorDescription;
  bool isSmooth = false;
  float targetTimer = 0;
  float targetPropress = 0;
  float startPropress = 0;
  float tempTimer = 0;

 private:
  void Subscribe();
  void Unsubscribe();
  bool subscribed_ = false;
  std::string reportedFormat_;  // the bad format already logged, so it is logged once
};
