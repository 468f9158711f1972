#pragma once
#include <string>

#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"
#include "framework/bus/nhandle_attribute.h"
#include "progression/songs/song_manager.h"
#include "screens/screen_manager.h"
#include "screens/song_download_watch.h"

class UI_ReviveView;

// The revive offer after a fail: continue the run or skip the level after a rewarded ad (at
// once while ads are off), or close it and end the run broken.
class UI_ReviveManager : public ScreenManager<UI_ReviveManager, UI_ReviveView> {
  ENGINE_OBJECT(UI_ReviveManager, ScreenManager)

 public:
  static constexpr const char* kViewName = "UI_Revive";
  UI_ReviveManager() { Install("UI/UI_Revive/UI_Revive", kViewName); }
};

class UI_ReviveView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_ReviveView, H_UIFramework::ViewBase)

 public:
  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) override;
  void CallShowView(int param) override;
  void CallHideView() override;
  void OnDestroy() override;
  static void RegisterNotificationHandlers(NHandleTable& t);

  void OnContinueButtonClick();
  void SkipButtonClick();
  void OnCloseButtonClick();
  // Skips the failed level and prepares the next song's run (the lobby reopens over it).
  void Skip();
  void ADFaild(std::string error);

  engine::Ref<engine::Button> ContinueButton;
  engine::Ref<engine::Button> SkipButton;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> disName;
  engine::Ref<engine::Text> volName;
  // The song the skip is preparing.
  SongManager::SongItemPtr currentItem;

 private:
  void PlayGame(SongManager::SongItemPtr song);
  void OnSkipDownload(SongManager::SongItemPtr song, std::string error);

  SongDownloadWatch download_;
};
