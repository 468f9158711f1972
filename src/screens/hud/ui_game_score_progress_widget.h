#pragma once
#include "engine/anim/animation.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/bus/nhandle_attribute.h"
#include "ui/controls/image_sprite_switch.h"
#include "ui/framework/ui_widget_base.h"

// The song's progress bar with its three cups, placed at the song's cup nodes and lit as the
// song time passes them.
class UI_GameScore_ProgressWidget : public UIWidgetBase {
  ENGINE_OBJECT(UI_GameScore_ProgressWidget, UIWidgetBase)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnDeactivateWidget() override;
  static void RegisterNotificationHandlers(NHandleTable& t);

  // A new run: every cup dark again.
  void OnGameInit();
  // Lights every cup up to `count` that is not lit yet (a frame may pass several nodes).
  void LightCups(int count);

  engine::Ref<engine::Image> progress;
  engine::Ref<ImageSpriteSwitch> star01, star02, star03;
  engine::Ref<engine::Animation> star01Anim, star02Anim, star03Anim;
  engine::Ref<engine::RectTransform> progressBg;
  engine::Ref<engine::RectTransform> cup1Rect, cup2Rect, cup3Rect;
  int lastStar = 0;

 private:
  void PlaceCups();
};
