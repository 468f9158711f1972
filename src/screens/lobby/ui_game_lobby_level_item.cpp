/*
 * Paints one marker of the level strip from the values handed in by UI_GameLobby_LevelWidget,
 * which supplies the three colours and decides what counts as a boss level. The marker keeps no
 * level of its own.
 */
#include "screens/lobby/ui_game_lobby_level_item.h"

#include <string>

#include "progression/songs/song_manager.h"
#include "screens/lobby/ui_game_lobby_level_widget.h"

ENGINE_REGISTER(UI_GameLobby_LevelItem);

void UI_GameLobby_LevelItem::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("text", text);
  v("arrow", arrow);
  v("bossObj", bossObj);
  v("icon", icon);
}

void UI_GameLobby_LevelItem::SetItem(int currentLevel, int myLevel,
                                     const UI_GameLobby_LevelWidget& widget, bool boss) {
  engine::Text* number = text.get();
  // A marker can show a boss level on one refresh and a plain one on the next, so each branch also
  // hides what the other shows.
  if (boss) {
    if (bossObj) bossObj->SetActive(true);
    if (number) number->gameObject()->SetActive(false);
    if (icon) icon->set_overrideSprite(SongManager::GetLevelIcon(myLevel));
  } else {
    if (number) {
      number->gameObject()->SetActive(true);
      number->set_text(std::to_string(myLevel));
      // With current level 5, marker 4 takes state0Color, 5 takes state1Color and 6 takes
      // state2Color.
      number->set_color(myLevel < currentLevel    ? widget.state0Color
                        : myLevel == currentLevel ? widget.state1Color
                                                  : widget.state2Color);
    }
    if (bossObj) bossObj->SetActive(false);
  }
  if (arrow) arrow->SetActive(myLevel == currentLevel);
}
