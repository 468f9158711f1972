#pragma once
#include "engine/ui/graphics/image.h"
#include "engine/ui/widgets/button.h"
#include "progression/songs/song_manager.h"
#include "screens/screen_manager.h"

class UI_ShopAdsView;

// The skin offer: a hero's fragments for a rewarded ad; Next appears after three seconds.
// Opened with the offered hero's index.
class UI_ShopAdsManager : public ScreenManager<UI_ShopAdsManager, UI_ShopAdsView> {
  ENGINE_OBJECT(UI_ShopAdsManager, ScreenManager)

 public:
  static constexpr const char* kViewName = "UI_ShopAds";
  UI_ShopAdsManager() { Install("UI/UI_ShopAds/UI_ShopAds", kViewName); }
};

class UI_ShopAdsView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_ShopAdsView, H_UIFramework::ViewBase)

 public:
  // Seconds each opening hides Next.
  static constexpr float kNextDelay = 3.0f;

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) override;
  void OnOpenView(int param) override;
  void CallHideView() override;
  void OnDestroy() override;

  void OnADButtonClick();
  void OnNextButtonClick();
  // Shows "UI_Loading2", then makes the song present and re-enters the lobby over its run.
  void PlayGame(SongManager::SongItemPtr song);

  engine::Ref<engine::Button> ADButton;
  engine::Ref<engine::Button> NextButton;
  engine::Ref<engine::Image> iconImage;
  int currentid = 0;
  bool waitHandle = false;
  float timer = 0;
  bool registUpdate = false;

 private:
  void UpdateInfo();
  void Unregister();
  void SetNextShown(bool shown);
  void DownloadCallback(SongManager::SongItemPtr song, std::string error);
  static void DownloadUpdateProgress(int done, int all);
};
