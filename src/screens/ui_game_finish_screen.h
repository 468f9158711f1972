#pragma once
#include <string>

#include "engine/ui/widgets/button.h"
#include "framework/bus/nhandle_attribute.h"
#include "progression/songs/song_manager.h"
#include "screens/screen_manager.h"

class UI_GameFinishView;

// The result screen, opened by the end-of-run flow. This first version carries only Next:
// back to the lobby over the run of the current level's song.
class UI_GameFinishManager : public ScreenManager<UI_GameFinishManager, UI_GameFinishView> {
  ENGINE_OBJECT(UI_GameFinishManager, ScreenManager)

 public:
  static constexpr const char* kViewName = "UI_GameFinish";
  UI_GameFinishManager() { Install("UI/UI_GameFinish/UI_GameFinish", kViewName); }
};

class UI_GameFinishView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_GameFinishView, H_UIFramework::ViewBase)

 public:
  // The current level's song.
  static SongManager::SongItemPtr GetNext();

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) override;
  static void RegisterNotificationHandlers(NHandleTable& t);

  void OnNextClick();

  engine::Ref<engine::Button> nextButton;
  // The next fallback after a failed download; kept between results.
  int lastIndex = 0;

 private:
  void OnGameStart();
  void DownloadCallback(SongManager::SongItemPtr song, std::string error);
};
