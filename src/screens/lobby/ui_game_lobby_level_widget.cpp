/*
 * Fills the lobby's level strip, song title and coin text when the widget becomes active; the
 * coins are also refreshed on CoinAdsSuccess. UpdateLevelState picks the first level to show,
 * hands each item its level, and sets the progress bar by the slot the current level landed in. A
 * run of quick taps on one button opens the test panel.
 */
#include "screens/lobby/ui_game_lobby_level_widget.h"

#include <algorithm>
#include <string>

#include "engine/time/time.h"
#include "framework/tasks/game_tools.h"
#include "progression/songs/song_item_group.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "run/v11/game_setting_v11.h"
#include "ui/controls/button_click.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(UI_GameLobby_LevelWidget);
NHANDLE_REGISTER(UI_GameLobby_LevelWidget);

namespace {
// Without settings no level counts as a boss level, and the strip shows plain numbers.
bool IsBossLevel(int level) {
  GameSetting_V11* setting = GameSetting_V11::Instance();
  if (!setting) return false;
  for (int boss : setting->bossLevel)
    if (boss == level) return true;
  return false;
}
}  // namespace

void UI_GameLobby_LevelWidget::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("uiItem", uiItem);
  v("Progress", Progress);
  v("ProgressNum", ProgressNum);
  v("levelText", levelText);
  v("state0Color", state0Color);
  v("state1Color", state1Color);
  v("state2Color", state2Color);
  v("testPanelButton", testPanelButton);
  v("lastSongText", lastSongText);
  v("volNameText", volNameText);
  v("moneyText", moneyText);
}

void UI_GameLobby_LevelWidget::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("CoinAdsSuccess", &UI_GameLobby_LevelWidget::UpdateMoney);
}

engine::Routine UI_GameLobby_LevelWidget::Init(H_UIFramework::ViewBase* view) {
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = UIWidgetBase::Init(view);
  co_await std::move(base);
  ui_buttons::AddClick(testPanelButton.get(),
                       H_Action<>(this, &UI_GameLobby_LevelWidget::OnOpenTestPanel));
}

// Picks the start of a window of five levels with the current one in the middle where possible.
// With maxLevel 20, level 10 starts at 8, level 3 at 1, and levels 18 to 20 all at 16. The check
// against the top comes first, so a short catalogue of 3 levels still starts at 1.
int UI_GameLobby_LevelWidget::FirstShownLevel(int level, int maxLevel) {
  // Near the top the strip stops at the highest level, but never starts below level 1.
  if (level > maxLevel - 3) return std::max(1, maxLevel - 4);
  if (level < 4) return 1;
  return level - 2;
}

void UI_GameLobby_LevelWidget::UpdateLevelState() {
  const int level = HGameManager::currentLevel();
  const SongItemGroup* catalogue = SongManager::SongItemGroup();
  // Without a catalogue the current level stands in as the highest, so the strip ends on it: level
  // 7 gives 3 to 7.
  const int maxLevel = catalogue ? catalogue->MaxLevel : level;
  if (engine::Text* text = levelText.get()) text->set_text("Lv. " + std::to_string(level));
  const int first = FirstShownLevel(level, maxLevel);
  // Stays 0 when no slot shows the current level.
  size_t current = 0;
  for (size_t i = 0; i < uiItem.size(); ++i) {
    const int shown = first + static_cast<int>(i);
    if (UI_GameLobby_LevelItem* item = uiItem[i].get())
      item->SetItem(level, shown, *this, IsBossLevel(shown));
    if (shown == level) current = i;
  }
  // ProgressNum holds one fill amount per slot, not per level; a slot without an entry leaves the
  // bar as it was.
  if (engine::Image* bar = Progress.get())
    if (current < ProgressNum.size()) bar->set_fillAmount(ProgressNum[current]);
}

void UI_GameLobby_LevelWidget::OnActiveWidget() {
  UIWidgetBase::OnActiveWidget();
  UpdateLevelState();
  GameCore* core = GameCore::Instance();
  SongManager::SongItemPtr song = core ? core->currentAuidoItem() : nullptr;
  // The run's own song comes first, and the song of the current level stands in when there is
  // none. If neither exists, both texts keep what they had.
  if (!song) song = SongManager::GetSongItemByLevel(HGameManager::currentLevel());
  if (song) {
    if (engine::Text* title = lastSongText.get()) title->set_text(song->disName);
    if (engine::Text* vol = volNameText.get()) vol->set_text(song->Vol);
  }
  UpdateMoney();
}

void UI_GameLobby_LevelWidget::UpdateMoney() {
  if (engine::Text* money = moneyText.get()) money->set_text(HGameManager::GetCoinString());
}

void UI_GameLobby_LevelWidget::OnOpenTestPanel() {
  const float now = engine::Time::realtimeSinceStartup();
  // The gap is measured from the previous tap, not from the first, so a run lasts as long as each
  // tap follows soon enough. A negative lastClickTime counts as no earlier tap.
  if (lastClickTime >= 0 && now - lastClickTime < kTapGap) {
    // The count is not reset on opening, so further quick taps ask for the panel again.
    if (++clickCount >= kTapsToOpen) UIHelper::ShowView("UI_TestPanel", 0);
  } else {
    // A late tap is itself the first of a new run, hence 1 and not 0.
    clickCount = 1;
  }
  lastClickTime = now;
}
