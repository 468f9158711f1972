#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "framework/core/param_struct.h"
#include "progression/collection/gift_setting.h"
#include "run/core/point.h"

struct PointSettingItem;
class PointInstance;

// The current version's rules beside the run core, on the run-core object: the base speed of
// the chosen car or of the chart's car switches, the target heroes of the chart's gates (drawn
// once per song and kept in the save), the hot state that collected coins fill, and the lobby
// prompt flags. Its start-up also loads the gifts and the hero, car and trail catalogs.
// Main thread only.
class GameCore_V11 : public engine::Behaviour {
  ENGINE_OBJECT(GameCore_V11, engine::Behaviour)

 public:
  // One car switch: (song time s, car index, speed).
  using CarSwitch = ParamStruct<float, int, float>;
  static constexpr int kCarSwitchSlots = 5;

  // Set by the start-up; null before it and once the object is destroyed.
  static GameCore_V11* Instance();

  // Lobby prompt flags: raised by the score board when a level is reached, cleared by the lobby.
  struct PromptFlags {
    bool showBossInfo = false;
    bool showMusicShop = false;
    bool showHeroAltas = false;
    bool showHeroAltas_Trail = false;
    bool showHeroAltas_Car = false;
    bool activeInAppReview = false;
  };
  static PromptFlags& Prompts();
  // The music shop's open parameter at its last show (1 lobby button, 2 track list, 3 lobby
  // prompt); its analytics and the shop-song ad reward report it.
  static int& MusicShopEnterType();
  // The song the track list asks the music shop to show; cleared once used.
  static std::string& GotoSongName();
  // The car switches of the current chart: five slots once a chart was read, a free slot with
  // the greatest float as its time; empty before.
  static std::vector<CarSwitch>& switchAnimatorTimePoints();

  // The hero in use: "DefaultCharacter" (a negative value counts as 0), also kept in
  // defauleIndex.
  static int GetDefauleIndex();
  // The default character id as last read; -1 until then.
  static int& defauleIndex();
  // The trail in use: "DefaultTrail", -1 for none.
  static int GetDefaultTrailId();

  // The run core's base speed at song time t: the chosen car's speed, else the run settings'
  // MoveSpeed; from a car switch on, the switched car's speed.
  static float GetBaseSpeed(float t);
  // The car-switch slot in force at t: the last one whose time is below t (the first slot
  // when none is); null before a chart was read.
  static const CarSwitch* GetTimeParam(float t);
  // The car switched to at song time t, or -1.
  static int TimeToSwitchCar(float t);

  // Start-up, awaited by the game flow manager.
  engine::Routine Init_GameCoreV11();

  // Run-core chart events.
  void OnPrePointReaded(std::vector<Point>& points);
  void OnPointReaded(std::vector<Point>& points);
  // Each prepared run: the hot state is reset.
  void OnGameInit();
  // A touched point, before it fires, and a touched point firing.
  void OnPointPreTrigger(PointSettingItem* settingItem, PointInstance* point);
  void OnPointBoom(PointSettingItem* settingItem, PointInstance* point);
  // The rig's second character appeared.
  void OnActive2P();
  // Starts the hot state.
  void OnTrigger();
  // Gives the hot-state effect objects back to their pool.
  void Push();

  void Start() override;
  void OnDestroy() override;

  bool inActive = false;  // hot state on
  int GameCoin = 0;       // coins collected toward the hot state in this run
  engine::Ref<GiftSetting> giftSetting;
  std::map<int, std::string> songRandomKeyDic;       // level to the random gate's save key
  std::map<int, std::string> superSongRandomKeyDic;  // level to the super gate's save key
  std::vector<Point*> hasRamdomPoint;  // rows whose owned hero is drawn at the end of the read
  std::set<int> GameInSuperToTarget;   // hero ids of super gates met this run
  std::set<int> GameInToTarget;        // hero ids of random gates met this run
  std::set<int> currentItemCharacter;  // heroes the run may show
  engine::Ref<engine::GameObject> _1pEffectObj;
  engine::Ref<engine::GameObject> _2pEffectObj;

 private:
  engine::Routine waitEnd();
  void StopEndWatch();
  // Returns a hot-state effect copy to its pool and forgets it.
  static void GiveBack(engine::Ref<engine::GameObject>& copy);
  // The hero of a gate toward a hero not owned: the one saved under `key`, else a new draw,
  // saved.
  static int KeptGateHero(const std::string& key, int drawn);
  void TargetGate(Point& row, int defaultHero);

  engine::Coroutine endWatch_;
  bool listening_ = false;
};
