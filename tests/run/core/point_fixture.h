#pragma once
// A run core with the real point scheduling on its object, a player manager, the real score
// board (its score and coin notifications recorded as "paid.score:<gain>" and "paid.coin"), a
// recording stand-in for the player, and a point-type table of the test's own over the
// shipped point templates.
#include <memory>
#include <string>
#include <vector>

#include <cmath>

#include "engine/scene/game_object.h"
#include "framework/bus/msg_manager.h"
#include "progression/scoring/scoreboard.h"
#include "run/core/player_manager.h"
#include "run/core/point.h"
#include "run/core/point_instance.h"
#include "run/core/point_scheduler.h"
#include "run/core/point_setting.h"
#include "run/flow/h_game_manager.h"
#include "run_core_fixture.h"

namespace run_core_test {

// The score board's payments: "paid.score:<gain>" (the gain with its accuracy multiple, 1.4
// for a point in the player's lane) and "paid.coin:<coins>".
class RecordingScore : public MVC::Entrance::ViewMediator {
 public:
  explicit RecordingScore(RunLog& log) : ViewMediator(0x7C10), log_(log) {}
  std::vector<uint32_t> ListReferNotification() override {
    return {MsgManager::GetMsg("OnGameScoreUpdate"), MsgManager::GetMsg("OnGameInCoinUpdate")};
  }
  void HandleNotification(uint32_t, float gain) override {
    log_.Add("paid.score:" + std::to_string(static_cast<int>(std::lround(gain))));
  }
  void HandleNotification(uint32_t) override {
    const int now = Scoreboard::gameinCoin();
    log_.Add("paid.coin:" + std::to_string(now >= coins_ ? now - coins_ : now));
    coins_ = now;
  }

 private:
  RunLog& log_;
  int coins_ = 0;
};

// "player.Jump:<force>,<anim>,<air s>" for each jump the player is told to make, with
// "JumpLength" for a timed length jump.
inline void LogJumps(MovePlayer* mover, RunLog& log) {
  auto num = [](float f) {
    std::string s = std::to_string(f);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  mover->onJumpEvent += engine::Delegate<void(float, float, float)>(
      [mover, &log, num](float force, float anim, float air) {
        const bool length = mover->targetJumpTime > mover->startJumpTime &&
                            GameCore::Instance()->GetTrackTime() * 1000 < mover->targetJumpTime;
        log.Add(std::string(length ? "player.JumpLength:" : "player.Jump:") + num(force) + "," +
                num(anim) + "," + num(air));
      });
}

// Records "BossAttack" on the bus.
class BossAttackRecorder : public MVC::Entrance::ViewMediator {
 public:
  explicit BossAttackRecorder(RunLog& log) : ViewMediator(0x7C0F), log_(log) {}
  std::vector<uint32_t> ListReferNotification() override {
    return {MsgManager::GetMsg("BossAttack")};
  }
  void HandleNotification(uint32_t) override { log_.Add("msg:BossAttack"); }

 private:
  RunLog& log_;
};

class PointTest : public RunCoreTest {
 protected:
  // Types of the test's table.
  static constexpr int kNote = 1;      // score 10, recycled on firing, same line once, light haptic
  static constexpr int kCoin = 2;      // one coin, stays after firing, may repeat on a line
  static constexpr int kObstacle = 3;  // one damage
  static constexpr int kJumpPad = 4;   // pays nothing
  static constexpr int kNoTemplate = 9;
  static constexpr int kBrokenTemplate = 8;
  static constexpr int kHP = 100;  // hit points, so that no blow ends a run

  void SetUp() override {
    RunCoreTest::SetUp();
    engine::GameObject::New("PlayerManager")->AddComponent<PlayerManager>();
    scheduler = core->gameObject()->AddComponent<PointScheduler>();
    score = std::make_shared<RecordingScore>(log);
    MVC::Entrance::Gate::Instance().RegisterMediator(score);
    GameSetting::Instance()->PlayerHP = kHP;
    LogJumps(player.mover.get(), log);
    bossBus = std::make_shared<BossAttackRecorder>(log);
    MVC::Entrance::Gate::Instance().RegisterMediator(bossBus);
    HGameManager::set_currentLevel(2);
    // The player rides the road, so no run ends in a fall.
    player.follow = [this] {
      return engine::Vector3(0, GameCore::TimeToYPos(SongTimeNow()) + 1, 0);
    };
    UseTestTypes();
  }

  void UseTestTypes() {
    PointSetting* table = PointSetting::Instance();
    table->pointItem.clear();
    auto add = [table](int type, std::string prefab) -> PointSettingItem& {
      PointSettingItem& item = table->pointItem.emplace_back();
      item.type = type;
      item.prefab = std::move(prefab);
      item.cacheCount = 2;
      item.SameLineOnlyOnce = false;
      return item;
    };
    PointSettingItem& note = add(kNote, "Points/Point_Note");
    note.score = 10;
    note.DelOnBoom = true;
    note.SameLineOnlyOnce = true;
    note.hapticType = HapticType::Light;
    add(kCoin, "Points/Point_Note").coin = 1;
    add(kObstacle, "Points/Point_Obstacle").damge = 1;
    add(kJumpPad, "Points/Point_JumpPad");
    add(kNoTemplate, "");
    add(kBrokenTemplate, "Points/NoSuchTemplate");
    table->ArrowObject = nullptr;
    table->FillPointDic();
  }

  // A chart of the rows given as "line,FixedPoint,StartTime,EndTime,itemKey,eventKey,type,key".
  static std::string Chart(const std::vector<std::string>& rows) {
    std::string text = "header\nheader\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
  }
  // Prepares the song of these rows (20 s of audio) and keeps it as the run's song.
  void PrepareChart(const std::vector<std::string>& rows) {
    song = MakeSong("Point Song", Chart(rows), 20);
    Prepare(song);
  }
  void StartChart(const std::vector<std::string>& rows) {
    song = MakeSong("Point Song", Chart(rows), 20);
    PrepareAndStart();
  }
  int SongMs() const { return static_cast<int>(core->GetTrackTime() * 1000); }
  // Plays frames until song time reaches `ms`.
  void PlayTo(int ms) {
    ASSERT_TRUE(world->RunUntil([&] { return SongMs() >= ms; }, 2000, kDt))
        << "song time " << SongMs();
  }

  // The engine's captured log (the fixture's own `log` is the run's ordered record).
  engine::LogCapture& engineLog() { return *testing_support::EngineTest::log; }
  Point& Row(size_t i) { return core->points.at(i); }
  // The log lines that start with `prefix`.
  Lines LogOf(const std::string& prefix) const {
    Lines out;
    for (const std::string& line : log.lines)
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }

  std::shared_ptr<RecordingScore> score;
  std::shared_ptr<BossAttackRecorder> bossBus;
  PointScheduler* scheduler = nullptr;
};

}  // namespace run_core_test
