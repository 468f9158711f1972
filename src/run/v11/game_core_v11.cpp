/*
 * Starts up and tears down this version's rules beside the run core. Start subscribes to the
 * game-init and point events, while Init_GameCoreV11 publishes the instance, installs the base
 * speed callback, subscribes to the chart-reading events and then loads the song, gift, hero, car
 * and trail data one after another. The static accessors return references into one shared statics
 * object, so callers change the same state. OnDestroy undoes both sets of subscriptions.
 */
#include "run/v11/game_core_v11.h"

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/routine/waits.h"
#include "progression/collection/car_manager.h"
#include "progression/collection/character_switch_setting_v11.h"
#include "progression/collection/hero_manager.h"
#include "progression/collection/trail_manager.h"
#include "progression/songs/song_item_group.h"
#include "run/core/game_core.h"
#include "run/core/point_instance.h"
#include "run/v11/game_core_v11_statics.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(GameCore_V11);

GameCore_V11* GameCore_V11::Instance() {
  GameCoreV11Statics* s = framework::WorldLocalOrNull<GameCoreV11Statics>();
  return s ? s->instance.get() : nullptr;
}

GameCore_V11::PromptFlags& GameCore_V11::Prompts() { return V11Statics().prompts; }
int& GameCore_V11::MusicShopEnterType() { return V11Statics().musicShopEnterType; }
std::string& GameCore_V11::GotoSongName() { return V11Statics().gotoSongName; }
std::vector<GameCore_V11::CarSwitch>& GameCore_V11::switchAnimatorTimePoints() {
  return V11Statics().switchAnimatorTimePoints;
}
int& GameCore_V11::defauleIndex() { return V11Statics().defauleIndex; }

engine::Routine GameCore_V11::Init_GameCoreV11() {
  // The object can be destroyed while the routine is suspended, so self is tested after each
  // co_await, before a member is touched; a new await here needs the same test.
  engine::Ref<GameCore_V11> self(this);
  // The player's rig is not part of the game yet: nothing to find.
  V11Statics().instance = this;
  GameCore::BaseSpeedCallback() = H_ActionR<float, float>(&GameCore_V11::GetBaseSpeed);
  // The flag keeps a repeated start-up from adding the chart handlers twice and tells OnDestroy
  // whether they need removing.
  if (!listening_) {
    GameCore::OnPrePointReaded() +=
        engine::Delegate<void(std::vector<Point>&)>(this, &GameCore_V11::OnPrePointReaded);
    GameCore::OnPointReaded() +=
        engine::Delegate<void(std::vector<Point>&)>(this, &GameCore_V11::OnPointReaded);
    listening_ = true;
  }
  songRandomKeyDic.clear();
  superSongRandomKeyDic.clear();
  co_await engine::NextFrame{};
  if (!self) co_return;

  const SongItemGroup* songs = engine::Resources::Load<SongItemGroup>(SongItemGroup::kResourcePath);
  if (!songs)
    engine::Log::Error(std::string("GameCore_V11: no song catalogue at \"") +
                       SongItemGroup::kResourcePath + "\"");
  co_await engine::NextFrame{};
  if (!self) co_return;

  const int maxLevel = songs ? songs->MaxLevel : 0;
  // Both ends are included: a MaxLevel of 3 gives keys for levels 0 to 3, and without a catalogue
  // level 0 still gets its keys. The strings name entries in the save, so changing a prefix would
  // lose the heroes already kept under it.
  for (int level = 0; level <= maxLevel; ++level) {
    songRandomKeyDic[level] = "Random_Level_" + std::to_string(level);
    superSongRandomKeyDic[level] = "SRL_" + std::to_string(level);
  }
  giftSetting = engine::Resources::Load<GiftSetting>(GiftSetting::kResourcePath);
  // A missing gift table is logged but does not stop the start-up; the catalogs below still load.
  if (GiftSetting* gifts = giftSetting.get()) {
    engine::Routine giftsStart = gifts->Init(false);
    co_await std::move(giftsStart);
    if (!self) co_return;
  } else {
    engine::Log::Error(std::string("GameCore_V11: no gift table at \"") +
                       GiftSetting::kResourcePath + "\"");
  }

  engine::Routine heroCatalog = CharacterSwitchSettingV11::Init();
  co_await std::move(heroCatalog);
  if (!self) co_return;
  engine::Routine cars = CarManager::Init();
  co_await std::move(cars);
  if (!self) co_return;
  engine::Routine trails = TrailManager::Init();
  co_await std::move(trails);
  if (!self) co_return;
  engine::Routine heroes = HeroManager::Init();
  co_await std::move(heroes);
  if (!self) co_return;

  // The wait between the two updates lets a frame pass at 0.15 before the progress moves to 0.25.
  UIHelper::UpdatePropress("", 0.15f);
  co_await engine::NextFrame{};
  if (!self) co_return;
  UIHelper::UpdatePropress("", 0.25f);
}

void GameCore_V11::Start() {
  GameCore::OnGameInit() += engine::Delegate<void()>(this, &GameCore_V11::OnGameInit);
  PointInstance::prePointTrigger() +=
      PointInstance::PointEvent::Handler(this, &GameCore_V11::OnPointPreTrigger);
  PointInstance::onPointBoom() +=
      PointInstance::PointEvent::Handler(this, &GameCore_V11::OnPointBoom);
  // The rig's second-character event comes with the player's rig.
}

void GameCore_V11::OnDestroy() {
  // The delegates are rebuilt from the same object and method as in Start, which is how the
  // removal finds them; the two lists must stay in step, or a handler would outlive its object.
  GameCore::OnGameInit() -= engine::Delegate<void()>(this, &GameCore_V11::OnGameInit);
  PointInstance::prePointTrigger() -=
      PointInstance::PointEvent::Handler(this, &GameCore_V11::OnPointPreTrigger);
  PointInstance::onPointBoom() -=
      PointInstance::PointEvent::Handler(this, &GameCore_V11::OnPointBoom);
  if (listening_) {
    GameCore::OnPrePointReaded() -=
        engine::Delegate<void(std::vector<Point>&)>(this, &GameCore_V11::OnPrePointReaded);
    GameCore::OnPointReaded() -=
        engine::Delegate<void(std::vector<Point>&)>(this, &GameCore_V11::OnPointReaded);
    listening_ = false;
  }
  GameCoreV11Statics& s = V11Statics();
  // Another object may have become the instance since. Only the current holder clears the pointer
  // and the speed callback, otherwise it would take them away from its successor.
  if (s.instance.get() == this) {
    s.instance = nullptr;
    GameCore::BaseSpeedCallback() = nullptr;
  }
}
