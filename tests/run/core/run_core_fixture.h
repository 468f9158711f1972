#pragma once
// A run core on its own object, with the real player held where the test says, recording
// stand-ins for the finish lines and the point scheduling, and the real map and score board. Frames
// of 0.125 s on the virtual clock; every run-phase event, bus notification, global event, screen
// shown ("view:<name>") and call into the stand-ins lands in one ordered log.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/player_prefs.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/game_object.h"
#include "framework/bus/gate.h"
#include "framework/bus/h_global_event_core.h"
#include "framework/bus/msg_manager.h"
#include "framework/tasks/game_tools.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/core/run_core_links.h"
#include "run/player/move_player.h"
#include "services/analytics/analytic_data_helper.h"
#include "support/analytics_probe.h"
#include "support/engine_fixture.h"
#include "support/probe.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_id.h"

namespace run_core_test {

using Lines = std::vector<std::string>;
inline constexpr double kDt = 0.125;

struct RunLog {
  Lines lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

// The run's player: a real MovePlayer whose own movement is off, pinned each frame (before the
// run core looks at it) to where `follow` says. Its run phases land in the log.
struct HeldPlayer {
  engine::Ref<MovePlayer> mover;
  std::function<engine::Vector3()> follow;  // when set, the player's position each frame

  engine::Vector3 position() const { return mover->transform()->position(); }
  void set_position(const engine::Vector3& at) { mover->transform()->set_position(at); }

  void Make(RunLog& log) {
    engine::GameObject* go = engine::GameObject::New("Player");
    auto* pin = go->AddComponent<testing_support::Probe>();
    go->AddComponent<engine::CharacterController>();
    mover = go->AddComponent<MovePlayer>();
    mover->set_enabled(false);
    pin->onUpdate = [this] {
      if (follow && mover) set_position(follow());
    };
    MovePlayer* m = mover.get();
    m->onGameInitEvent += H_Action<>([&log] { log.Add("player.OnGameInit"); });
    m->onGameStart_Pre.AddListener(H_Action<>([&log] { log.Add("player.OnGameStart_Pre"); }));
    m->onGameStart.AddListener(H_Action<>([&log] { log.Add("player.OnGameStart"); }));
    m->onGameFinishEvent += H_Action<bool>(
        [&log](bool b) { log.Add(std::string("player.OnGameFinish:") + (b ? "1" : "0")); });
    m->onFaildEvent += H_Action<>([&log] { log.Add("player.OnGameFaild"); });
    m->onReviveEvent += H_Action<>([&log] { log.Add("player.OnRevive"); });
  }
  void Remove() {
    if (mover) engine::Object::DestroyImmediate(mover->gameObject());
  }
};

class FakeFinishline : public run_links::Finishline {
 public:
  explicit FakeFinishline(RunLog& log) : log_(log) {}
  void InitFinishLine(const run_links::SongPtr& song) override {
    log_.Add("finishline.InitFinishLine:" + (song ? song->disName : std::string("null")));
  }

 private:
  RunLog& log_;
};

// Build and update calls are counted, not logged: they come every frame.
class FakePoints : public run_links::Points {
 public:
  explicit FakePoints(RunLog& log) : log_(log) {}
  void NewPlacedList() override { log_.Add("points.NewPlacedList"); }
  void BuildPoint(int ms) override { built.push_back(ms); }
  void UpdatePoint(int ms, float) override { updated.push_back(ms); }
  void RecycleWaiting() override { ++recycleWaitingCalls; }
  void RecycleAll() override { log_.Add("points.RecycleAll"); }
  void ClearJumps() override { log_.Add("points.ClearJumps"); }
  std::vector<int> built, updated;
  int recycleWaitingCalls = 0;

 private:
  RunLog& log_;
};

class FakeHaptics : public run_links::Haptics {
 public:
  void Play(HapticType type) override { played.push_back(type); }
  std::vector<HapticType> played;
};

// Records the run's notifications as "msg:<name>".
class BusRecorder : public MVC::Entrance::ViewMediator {
 public:
  explicit BusRecorder(RunLog& log) : ViewMediator(0x7C0E), log_(log) {}
  std::vector<uint32_t> ListReferNotification() override {
    std::vector<uint32_t> ids;
    for (const char* name : kNames) ids.push_back(MsgManager::GetMsg(name));
    return ids;
  }
  void HandleNotification(uint32_t id) override {
    for (const char* name : kNames)
      if (MsgManager::GetMsg(name) == id) log_.Add(std::string("msg:") + name);
  }

 private:
  static constexpr const char* kNames[] = {"GameStart", "GamePause", "GameContinue", "Revive",
                                           "GameFinish"};
  RunLog& log_;
};

class RunCoreTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    using run_links::Links;
    Links::set_finishline(&finishline);
    Links::set_points(&pointsLink);
    Links::set_haptics(&haptics);
    UseClassDefaults();
    testing_support::StartTrackingFront();
    player.Make(log);
    AnalyticDataHelper::OpenTrack(true);

    auto* go = engine::GameObject::New("GameCore");
    source = go->AddComponent<engine::AudioSource>();
    source->set_playOnAwake(false);
    core = go->AddComponent<GameCore>();
    GameTools::StartToolCoroutine(core->Init_GameCore());
    Frames(3);
    Listen();
    song = MakeSong("Test Song", kChart, 20);
  }

  // The class defaults of the settings the run reads, whatever the shipped asset holds.
  void UseClassDefaults() {
    GameSetting* s = GameSetting::Instance();
    s->MoveSpeed = 10;
    s->Angle = 45;
    s->Gravity = 10;
    s->GameStartDelayTime = 5;
    s->GameStartAnimTime = 0.5f;
    s->GameFinishAnimTime = 3;
    s->GameDeadLine = 0;
    s->reviveInvincibleTime = 5;
    s->preTimeInt = 3000;
    s->csvStartLine = 2;
    s->AutoMove = false;
    s->_closeAds = false;
    s->OpenAds = true;
  }

  void Listen() {
    GameCore::OnGameInit_Pre() += H_Action<>([this] { log.Add("OnGameInit_Pre"); });
    GameCore::OnPrePointReaded() +=
        engine::Delegate<void(std::vector<Point>&)>([this](std::vector<Point>& rows) {
          log.Add("OnPrePointReaded:" + std::to_string(rows.size()));
        });
    GameCore::OnPointReaded() +=
        engine::Delegate<void(std::vector<Point>&)>([this](std::vector<Point>& rows) {
          log.Add("OnPointReaded:" + std::to_string(rows.size()));
        });
    GameCore::OnGameInit() += H_Action<>([this] { log.Add("OnGameInit"); });
    GameCore::OnGameStart_Pre() += H_Action<>([this] { log.Add("OnGameStart_Pre"); });
    GameCore::OnGameStart() += H_Action<>([this] { log.Add("OnGameStart"); });
    GameCore::OnGameFinish() +=
        H_Action<bool>([this](bool b) { log.Add(std::string("OnGameFinish:") + (b ? "1" : "0")); });
    GameCore::OnGameClear() += H_Action<>([this] { log.Add("OnGameClear"); });
    HGlobalEventCore::callAnyEvent() += engine::Delegate<void(const std::string&)>(
        [this](const std::string& key) { log.Add("global:" + key); });
    H_UIFramework::UIManager::CanShowViewCallBack() =
        H_ActionR<bool, uint32_t>([this](uint32_t id) {
          log.Add("view:" + ViewID::GetViewName(id));
          return true;
        });
    bus = std::make_shared<BusRecorder>(log);
    MVC::Entrance::Gate::Instance().RegisterMediator(bus);
  }

  // A map table of "MapID,startTime,endTime,yChange" rows.
  static std::string MapText(const Lines& rows) {
    std::string text = "MapID,startTime,endTime,yChange";
    for (const std::string& row : rows) text += "\n" + row;
    return text;
  }
  // The map rows as the song's map asset.
  void GiveMap(SongItem& row, const Lines& mapRows) {
    auto* asset = world->CreateObject<engine::TextAsset>(MapText(mapRows));
    asset->set_name(row.disName + "_map");
    row.mapAsset = asset;
  }

  // A song with a chart text, a silent clip of `seconds` at 1000 Hz and, with a clip, a map of
  // one plain segment over the whole song.
  std::shared_ptr<SongItem> MakeSong(const std::string& name, const std::string& chart,
                                     int seconds) {
    auto row = std::make_shared<SongItem>();
    row->disName = name;
    row->trackCounts = 3;
    row->posStartX = -1;
    row->posEndX = 1;
    if (!chart.empty()) {
      auto* text = world->CreateObject<engine::TextAsset>(chart);
      text->set_name(name + "_chart");
      row->textAsset = text;
    }
    if (seconds > 0) {
      row->audioClip = engine::AudioClip::Create(name, seconds * 1000, 1, 1000);
      GiveMap(*row, {std::to_string(kPlainRoad) + ",0," + std::to_string(seconds * 1000) + ",0"});
    }
    return row;
  }

  void Frames(int n = 1) { Step(n, kDt); }
  // The song time this frame's clock step will read (the run core's own value lags a frame
  // until its update).
  float SongTimeNow() const {
    if (core->playState() != PlayState::ePlaying) return core->GetTrackTime();
    return core->playTime + core->GetRealTime() - GameSetting::Instance()->GameStartDelayTime;
  }

  // Runs the preparation to its end.
  void Prepare(const std::shared_ptr<SongItem>& row) {
    engine::Coroutine prepare = GameTools::StartToolCoroutine(core->PreCreat(row));
    ASSERT_TRUE(world->RunUntil([&] { return prepare.IsDone(); }, 50, kDt));
  }
  // Prepares and starts the run; returns once the clock runs (state ePlaying).
  void PrepareAndStart() {
    Prepare(song);
    core->GameStart(song);
    ASSERT_TRUE(world->RunUntil([&] { return core->playState() == PlayState::ePlaying; }, 50, kDt));
  }

  // Names of the analytics records so far, with `filter` in them.
  static Lines Records(const std::string& filter = {}) {
    Lines names;
    for (const testing_support::TrackedRecord& r : testing_support::TrackedEvents())
      if (r.name.find(filter) != std::string::npos) names.push_back(r.name);
    return names;
  }
  static const testing_support::TrackedRecord* LastRecord(const std::string& name) {
    return testing_support::LastTracked(name);
  }
  // The log lines from the first that starts with `first` on.
  Lines LogFrom(const std::string& first) const {
    Lines out;
    bool on = false;
    for (const std::string& line : log.lines) {
      on = on || line.rfind(first, 0) == 0;
      if (on) out.push_back(line);
    }
    return out;
  }

  // The shipped plain road's MapID.
  static constexpr int kPlainRoad = 1;

  // Two header lines, then rows out of time order, a "CS_" speed change at 1000 ms and a
  // type -2 row at 3000 ms.
  static constexpr const char* kChart =
      "line,FixedPoint,StartTime,EndTime,itemKey,eventKey,pointType,boomEventKey\n"
      "header\n"
      "256,,3000,0,,,-2,\n"
      "128,,500,0,,,1,\n"
      "256,,1000,0,,,1,CS_2\n"
      "384,,2000,0,,,2,\n";

  RunLog log;
  HeldPlayer player;
  FakeFinishline finishline{log};
  FakePoints pointsLink{log};
  FakeHaptics haptics;
  std::shared_ptr<BusRecorder> bus;
  engine::AudioSource* source = nullptr;
  GameCore* core = nullptr;
  std::shared_ptr<SongItem> song;
};

}  // namespace run_core_test
