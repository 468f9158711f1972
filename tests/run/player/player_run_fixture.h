#pragma once
// A run with the real parts of the road and the player: the run core, the map with the shipped
// road templates, the point scheduling with the shipped point types, and the shipped player
// template. The score board and the finish lines stay recording stand-ins.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/instantiate.h"
#include "progression/songs/song_item_group.h"
#include "run/core/point_scheduler.h"
#include "run/core/point_setting.h"
#include "run/core/run_core_fixture.h"
#include "run/map/map_core.h"
#include "run/player/move_player.h"
#include "run/presentation/effect_mananger.h"

namespace player_test {

using run_core_test::kDt;
using run_core_test::Lines;

class PlayerRunTest : public run_core_test::RunCoreTest {
 protected:
  static constexpr double kFrame = 1.0 / 30;

  void SetUp() override {
    RunCoreTest::SetUp();
    UseShippedTuning();
    scheduler = core->gameObject()->AddComponent<PointScheduler>();
    auto* setting = engine::Resources::Load<engine::TextAsset>(MapCore::kSettingPath);
    ASSERT_NE(setting, nullptr);
    MapCore::_LoadMapSetting(setting->text());
    auto* fx = engine::GameObject::New("Effects")->AddComponent<EffectMananger>();
    fx->effectSettings = {{"Effects/Effect_Hit", "hit"}, {"Effects/Effect_Coin", "coin"}};
    player.Remove();
    engine::GameObject* go =
        engine::Instantiate(engine::Resources::Load<engine::GameObject>("Run/Player"));
    ASSERT_NE(go, nullptr);
    mover = go->GetComponent<MovePlayer>();
    ASSERT_NE(mover, nullptr);
    Step(1, kFrame);
  }

  // The settings the shipped road and chart are made for.
  static void UseShippedTuning() {
    GameSetting* s = GameSetting::Instance();
    s->Angle = 20;
    s->Gravity = 30;
    s->GameDeadLine = -3;
    s->PlayerGrip = -1;
    s->PlayerHP = 1;
    s->DragSpeed = 12;
    s->ReductionFactor = 2;
    s->clampMoveXStart = -1.5f;
    s->clampMoveXEnd = 1.5f;
    s->freeDrag = true;
    s->AutoMoveSpeed = 6;
    s->reviveInvincibleTime = 5;
  }

  // The first song of the shipped catalogue, with its chart, map and clip.
  static std::shared_ptr<SongItem> DemoSong() {
    auto* group = engine::Resources::Load<SongItemGroup>("Setting/SongItemGroup");
    if (!group || group->songItem.empty()) return nullptr;
    return group->songItem.front().shared();
  }

  // A song of the given map and chart rows (headers added) on the shipped templates.
  std::shared_ptr<SongItem> SongOf(const std::vector<std::string>& mapRows,
                                   const std::vector<std::string>& chartRows, int seconds) {
    std::string chart = "header\nheader\n";
    for (const std::string& row : chartRows) chart += row + "\n";
    auto song = MakeSong("Road Song", chart, seconds);
    GiveMap(*song, mapRows);
    return song;
  }

  // Plays frames of `dt` until song time reaches `ms` or the run stops playing.
  void PlayTo(int ms, double dt = kFrame) {
    world->RunUntil([&] { return core->playState() != PlayState::ePlaying || SongMs() >= ms; },
                    100000, dt);
  }
  int SongMs() const { return static_cast<int>(core->GetTrackTime() * 1000); }
  float RoadY() const { return GameCore::TimeToYPos(core->GetTrackTime()); }
  // The player's height above the road under it.
  float AboveRoad() const { return mover->transform()->position().y - RoadY(); }

  PointScheduler* scheduler = nullptr;
  engine::Ref<MovePlayer> mover;
};

}  // namespace player_test
