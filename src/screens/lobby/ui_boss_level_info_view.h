/*
 * Declares the boss popup and the manager that installs it under its template path and view name.
 * The view keeps the lobby's ID and whether it was showing, so that opening and closing the popup
 * leave the lobby as it was.
 */
#pragma once
#include <cstdint>

#include "engine/ui/graphics/image.h"
#include "engine/ui/widgets/button.h"
#include "screens/screen_manager.h"

// The manager names the view as a template argument before the view is defined.
class UI_BossLevelInfoView;

// The boss levels popup over the lobby: the three bosses, each lit once its first boss level
// counted and marked beaten after its second.
class UI_BossLevelInfoManager
    : public ScreenManager<UI_BossLevelInfoManager, UI_BossLevelInfoView> {
  ENGINE_OBJECT(UI_BossLevelInfoManager, ScreenManager)

 public:
  static constexpr const char* kViewName = "UI_BossLevelInfo";
  UI_BossLevelInfoManager() { Install("UI/UI_BossLevelInfo/UI_BossLevelInfo", kViewName); }
};

class UI_BossLevelInfoView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_BossLevelInfoView, H_UIFramework::ViewBase)

 public:
  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) override;
  void CallShowView(int param) override;
  void CallHideView() override;

  void OnCloseButtonClick();

  engine::Ref<engine::Button> CloseButton;
  // Stays 0 until Init has resolved it.
  uint32_t lobbyID = 0;
  // Set anew on each show and read on hide.
  bool showing_Lobby = false;
  engine::Ref<engine::Image> Boss1Image;
  engine::Ref<engine::GameObject> Boss1WantedObject, Boss1CheckObject;
  engine::Ref<engine::Image> Boss2Image;
  engine::Ref<engine::GameObject> Boss2WantedObject, Boss2CheckObject;
  engine::Ref<engine::Image> Boss3Image;
  engine::Ref<engine::GameObject> Boss3WantedObject, Boss3CheckObject;

 private:
  // Takes the total over all bosses, two per boss, so 6 marks all three beaten.
  void ShowBosses(int bossLevelCount);
};
