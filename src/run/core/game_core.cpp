/*
 * Starts the run core, gives access to its shared state and drives each frame of a run. The static
 * accessors all read the one CoreStatics object, so events and tables can be reached without an
 * instance; Init_GameCore enters this object there and OnDestroy takes it out. In a playing frame
 * Update advances the clock, then either finishes the song or builds and updates points, and last
 * checks for a fall.
 */
#include "run/core/game_core.h"

#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layer_mask.h"
#include "engine/time/time.h"
#include "framework/core/game_log.h"
#include "framework/data/invariant_number.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core_statics.h"
#include "run/core/game_setting.h"
#include "run/core/run_core_links.h"
#include "run/map/map_core.h"
#include "run/player/move_player.h"
#include "services/sdk/crash_report_keys.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(GameCore);

GameCore* GameCore::Instance() { return CoreStatics().instance.get(); }
bool GameCore::DebugBuild() { return CoreStatics().debugBuild; }
engine::AudioSource* GameCore::audioSource() { return CoreStatics().audioSource.get(); }
int GameCore::defaultLayer() { return CoreStatics().defaultLayer; }
SpeedChangeTable& GameCore::speedChange() { return CoreStatics().speedChange; }
std::vector<float>& GameCore::trackPos() { return CoreStatics().trackPos; }
std::set<int>& GameCore::cachePoint() { return CoreStatics().cachePoint; }
H_ActionR<float, float>& GameCore::BaseSpeedCallback() { return CoreStatics().baseSpeedCallback; }

engine::Event<void()>& GameCore::OnGameInit_Pre() { return CoreStatics().onGameInitPre; }
engine::Event<void(std::vector<Point>&)>& GameCore::OnPrePointReaded() {
  return CoreStatics().onPrePointReaded;
}
engine::Event<void(std::vector<Point>&)>& GameCore::OnPointReaded() {
  return CoreStatics().onPointReaded;
}
engine::Event<void()>& GameCore::OnGameInit() { return CoreStatics().onGameInit; }
engine::Event<void()>& GameCore::OnGameStart_Pre() { return CoreStatics().onGameStartPre; }
engine::Event<void()>& GameCore::OnGameStart() { return CoreStatics().onGameStart; }
engine::Event<void(bool)>& GameCore::OnGameFinish() { return CoreStatics().onGameFinish; }
engine::Event<void(bool)>& GameCore::GameFinishBreak() { return CoreStatics().gameFinishBreak; }
engine::Event<void()>& GameCore::OnGameClear() { return CoreStatics().onGameClear; }

engine::Routine GameCore::Init_GameCore() {
  auto& s = CoreStatics();
  // Set before the first wait, so Instance() is already non-null while the map setting and the
  // speed table are still to come.
  s.instance = this;
  s.debugBuild = engine::Application::isDevelopmentBuild();
  ZelkGameLibs::GameLog::set_DebugLevel(ZelkGameLibs::EDebugLevel::Error);
  s.defaultLayer = engine::LayerMask::GetMask("Default");
  s.audioSource = GetComponent<engine::AudioSource>();
  s.trackPos.clear();
  co_await engine::NextFrame{};
  // The map's shared setting; an absent one is an empty text.
  engine::TextAsset* mapSetting = engine::Resources::Load<engine::TextAsset>("Map/Setting/Setting");
  const std::string text = mapSetting ? std::string(mapSetting->text()) : std::string();
  MapCore::_LoadMapSetting(text);
  co_await engine::NextFrame{};
  s.speedChange.Reset();
  // Started last, so it leaves out the start-up frames; OnApplicationPause stops it while the
  // application is paused.
  gameTimeStopwatch.Start();
}

void GameCore::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("DebugLog", DebugLog);
  v("OpenRaycast", OpenRaycast);
  v("rayLength", rayLength);
  v("DeltaTimeMode", DeltaTimeMode);
}

void GameCore::OnDestroy() {
  auto& s = CoreStatics();
  // Cleared only if it still names this object, so a late destroy does not remove a newer core
  // that has taken its place.
  if (s.instance.get() == this) s.instance = nullptr;
}

void GameCore::SetCurrentAudioItem(std::optional<std::string> disName) {
  if (!disName) {
    currentAuidoItem_ = nullptr;
    return;
  }
  SongItemPtr row = SongManager::GetSongItem(*disName);
  // A name the catalogue lacks still gets a row, so CurrentAudioItemDisName returns the name that
  // was asked for.
  if (!row) {
    row = std::make_shared<SongItem>();
    row->disName = *disName;
  }
  currentAuidoItem_ = std::move(row);
}

bool GameCore::OpenAds() {
  if (!MovePlayer::Instance()) return true;
  GameSetting* setting = GameSetting::Instance();
  if (setting->_closeAds || setting->AutoMove) return false;
  return setting->OpenAds;
}

engine::Camera* GameCore::mainCamera() {
  // Looked up again whenever the Ref is empty, as after the camera has been destroyed.
  if (!m_mainCamera) m_mainCamera = engine::Camera::main();
  return m_mainCamera.get();
}
void GameCore::ActiveCamera() {
  if (engine::Camera* camera = mainCamera()) camera->set_enabled(true);
}
void GameCore::UnActiveCamera() {
  if (engine::Camera* camera = mainCamera()) camera->set_enabled(false);
}

void GameCore::Update() {
  const float dt = engine::Time::deltaTime();
  reportTimer += dt;
  // The run time goes to the crash report about every 10 seconds, in any play state.
  if (reportTimer >= 10) {
    reportTimer = 0;
    CrashReportKeys::SetCustomKey(runTimeKey,
                                  Corvel::csv::ShortestText(engine::Time::realtimeSinceStartup()));
  }
  if (_playState == PlayState::ePlaying) {
    HideTimer2 += dt;
    // Every two seconds of play, the view under `hideUIID` is hidden if it still shows, so a
    // leftover loading screen can't go on covering the run.
    if (HideTimer2 >= 2) {
      HideTimer2 = 0;
      if (UIHelper::IsShow(hideUIID)) {
        UIHelper::HideView(hideUIID);
        if (DebugBuild()) engine::Log::Info("异常出现加载界面");
      }
    }
    timer += dt;
    // Must come before GetTrackTime, so the rest of the frame works with the advanced song time.
    UpdateTrackTime();
    const float t = GetTrackTime();
    // Past the end the frame does no point work. A time exactly equal to `endTime` still plays.
    if (t > endTime) {
      GameFinish(false);
    } else {
      // The cast cuts towards zero: 1.2345 s gives 1234. Song time is negative during the start
      // delay, so -0.5 s gives -500.
      const int ms = static_cast<int>(t * 1000);
      // Building comes before updating, so a point placed in this frame is also updated in it.
      run_links::Links::points().BuildPoint(ms);
      run_links::Links::points().UpdatePoint(ms, dt);
      // `hapticType` is a single slot: however many requests are made within a frame, the last one
      // is played once and the slot is emptied.
      if (hapticType != HapticType::None) {
        run_links::Links::haptics().Play(hapticType);
        hapticType = HapticType::None;
      }
    }
    // A frame whose point work or song end already ended play has no fall to count.
    MovePlayer* player = MovePlayer::Instance();
    // GameDeadLine is a negative height. With -5, a track height of 10 and the player at 4, the
    // gap of 6 exceeds 5 and the run fails.
    if (_playState == PlayState::ePlaying && player &&
        TimeToYPos(t) - player->transform()->position().y > -GameSetting::Instance()->GameDeadLine)
      Faild("fall");
  }
  // Outside the playing branch, so waiting points are recycled in every play state.
  run_links::Links::points().RecycleWaiting();
}

void GameCore::OnApplicationPause(bool paused) {
  if (paused)
    gameTimeStopwatch.Stop();
  else
    gameTimeStopwatch.Start();
  // Called on leaving and on returning alike; only the stopwatch follows `paused`.
  if (GameCore* core = Instance()) core->Pause();
}
