#pragma once
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"
#include "framework/bus/nhandle_attribute.h"
#include "screens/lobby/ui_game_lobby_level_item.h"
#include "ui/framework/ui_widget_base.h"

// The lobby's level strip around the current level, the placed run's song and the coin
// balance; also the hidden three-tap spot that opens the test panel.
class UI_GameLobby_LevelWidget : public UIWidgetBase {
  ENGINE_OBJECT(UI_GameLobby_LevelWidget, UIWidgetBase)

 public:
  // Taps on the hidden spot closer together than this count toward the gesture.
  static constexpr float kTapGap = 0.6f;
  static constexpr int kTapsToOpen = 3;

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::ViewBase* parentView) override;
  void OnActiveWidget() override;
  static void RegisterNotificationHandlers(NHandleTable& t);

  // The level the first of the strip's five markers shows, for the current level and the
  // catalogue's highest level.
  static int FirstShownLevel(int level, int maxLevel);
  void UpdateLevelState();
  void UpdateMoney();
  void OnOpenTestPanel();

  std::vector<engine::Ref<UI_GameLobby_LevelItem>> uiItem;
  engine::Ref<engine::Image> Progress;
  std::vector<float> ProgressNum;
  engine::Ref<engine::Text> levelText;
  engine::Color state0Color, state1Color, state2Color;
  engine::Ref<engine::Button> testPanelButton;
  engine::Ref<engine::Text> lastSongText, volNameText;
  engine::Ref<engine::Text> moneyText;
  float lastClickTime = -1;
  int clickCount = 0;
};
