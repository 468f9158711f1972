#pragma once
#include <optional>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"
#include "framework/bus/nhandle_attribute.h"
#include "progression/collection/gift_item.h"
#include "ui/framework/ui_widget_base.h"

// The lobby's menu buttons: track list, hero atlas, the car ad, the music shop, the boss levels
// and the daily gift with its countdown; and the boss gems earned.
class UI_GameLobby_ButtonGroupWidget : public UIWidgetBase {
  ENGINE_OBJECT(UI_GameLobby_ButtonGroupWidget, UIWidgetBase)

 public:
  // The gift countdown is refreshed this often (seconds).
  static constexpr float kCountdownStep = 1.0f;

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::ViewBase* parentView) override;
  void OnActiveWidget() override;
  void OnDeactivateWidget() override;
  void OnDestroy() override;
  static void RegisterNotificationHandlers(NHandleTable& t);

  void OnSongListButtonClick();
  void OnHeroAltasButtonClick();
  void OnUnlockCarButtonClick();
  void OnUnlockSongButtonClick();
  void OnButtonLevelClick();
  void OnGiftButtonClick();
  // The unlock-car button: offered while ads are on and no car is chosen for the coming run.
  void OnADFinish();
  void UpdateGiftButton();
  void UpdateTime(bool force);
  void UpdateBossLevel();

  engine::Ref<engine::Button> heroAltasButton, songListButton, unlockCarButton, unlockSongButton,
      bossLevelButton, giftButton;
  engine::Ref<engine::GameObject> giftIconActive, giftIconUnActive;
  engine::Ref<engine::Text> giftTime;
  engine::Ref<engine::GameObject> buttonGroup;
  engine::Ref<engine::Animation> heroAltasButtonAnim;
  std::vector<engine::Ref<engine::Image>> bossImage;
  bool red = false;
  float timer = 0;
  std::optional<GiftItem> gift;
  bool lastState = false;

 private:
  void OnUpdate();
  void StopTick();
};
