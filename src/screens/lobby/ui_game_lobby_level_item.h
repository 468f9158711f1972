#pragma once
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"

class UI_GameLobby_LevelWidget;

// One marker of the lobby's level strip: its number, or the boss icon on a boss level, and the
// arrow under the current level.
class UI_GameLobby_LevelItem : public engine::Behaviour {
  ENGINE_OBJECT(UI_GameLobby_LevelItem, engine::Behaviour)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void SetItem(int currentLevel, int myLevel, const UI_GameLobby_LevelWidget& widget, bool boss);

  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> arrow;
  engine::Ref<engine::GameObject> bossObj;
  engine::Ref<engine::Image> icon;
};
