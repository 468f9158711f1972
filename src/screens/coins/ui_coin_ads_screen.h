#pragma once
#include "engine/routine/routine.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"
#include "framework/bus/nhandle_attribute.h"
#include "screens/screen_manager.h"
#include "ui/controls/image_sprite_replace.h"

class UI_CoinAdsView;

// The coin ad popup: coins for a rewarded ad (1200 the first time, 600 later); once paid, the
// coin overlay flies them to the balance and the popup closes.
class UI_CoinAdsManager : public ScreenManager<UI_CoinAdsManager, UI_CoinAdsView> {
  ENGINE_OBJECT(UI_CoinAdsManager, ScreenManager)

 public:
  static constexpr const char* kViewName = "UI_CoinAds";
  UI_CoinAdsManager() { Install("UI/UI_CoinAds/UI_CoinAds", kViewName); }
};

class UI_CoinAdsView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_CoinAdsView, H_UIFramework::ViewBase)

 public:
  static constexpr int kFirstOffer = 1200;
  static constexpr int kLaterOffer = 600;
  // Seconds the popup stays after the reward while the coins fly.
  static constexpr float kCloseDelay = 3.0f;

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) override;
  void OnOpenView(int param) override;
  static void RegisterNotificationHandlers(NHandleTable& t);

  void OnAdButtonClick();
  // "CoinAdsSuccess": the reward was paid.
  void OnSuccess();

  engine::Ref<engine::Button> clickButton;
  engine::Ref<engine::Text> coinText;
  engine::Ref<ImageSpriteReplace> spriteReplace;
  engine::Ref<engine::GameObject> GameMask;
  int startCount = 0;
  int addCount = kFirstOffer;

 private:
  engine::Routine Success();
  void SetMask(bool shown);
};
