#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/event_list.h"
#include "framework/bus/mvc_interfaces.h"
#include "framework/bus/nhandle_attribute.h"
#include "screens/screen_manager.h"

class UI_GameScoreView;

// The in-run HUD over the road: score and accuracy, the coin charge and fever bars, the song's
// progress with its cups (or the boss's health and lock-on), and the pause panel.
class UI_GameScoreManager : public ScreenManager<UI_GameScoreManager, UI_GameScoreView> {
  ENGINE_OBJECT(UI_GameScoreManager, ScreenManager)

 public:
  static constexpr const char* kViewName = "UI_GameScore";
  UI_GameScoreManager() { Install("UI/UI_GameScore/UI_GameScore", kViewName); }
};

class UI_GameScoreView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_GameScoreView, H_UIFramework::ViewBase)

 public:
  // The widgets' object names in the template.
  static constexpr const char* kPauseWidget = "GamePause";
  static constexpr const char* kNormalProgress = "NormalProgress";
  static constexpr const char* kBossProgress = "BossProgress";

  void Fields(engine::FieldVisitor& v) override;
  void CallShowView(int param) override;
  void CallHideView() override;
  static void RegisterNotificationHandlers(NHandleTable& t);
  static void RegisterMethods(engine::MethodTable& t);

  // The pause button, bound in the template.
  void OnPauseButtonClick();
  void GamePauseEvent();
  void GameFinish();
  // [widget name, target]: an HP bar over the target in that group widget.
  void AddHpBar(const std::shared_ptr<MVC::Interfaces::INotification>& notification);
  void ClearHPBar(const std::shared_ptr<MVC::Interfaces::INotification>& notification);

  engine::EventList<> onGameFinish;
};
