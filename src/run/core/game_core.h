#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/render/camera.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/time/stopwatch.h"
#include "framework/core/h_action.h"
#include "progression/songs/song_item.h"
#include "run/core/haptic_type.h"
#include "run/core/play_state.h"
#include "run/core/point.h"
#include "run/core/speed_change_table.h"

// The run of one song, on the persistent run-core object: the song clock, the chart and its
// speed changes, the time to distance and height conversions, the run state and the run-phase
// events the rest of the run hangs its work on. It drives the player (MovePlayer) and the
// auto-player directly; the parts not built yet are reached through run_links
// (run/core/run_core_links.h).
class GameCore : public engine::Behaviour {
  ENGINE_OBJECT(GameCore, engine::Behaviour)

 public:
  using SongItemPtr = std::shared_ptr<SongItem>;

  // ---- statics ----
  // Null until the run core has initialised (or after it is destroyed).
  static GameCore* Instance();
  // True in a development build; set when the run core initialises.
  static bool DebugBuild();
  // The audio source on the run-core object, taken when it initialises.
  static engine::AudioSource* audioSource();
  // The layer mask of "Default".
  static int defaultLayer();
  // Buttons call it for every sound kind but none; it plays nothing.
  static void PlayButtonAudio(int /*buttonAudioType*/) {}

  static SpeedChangeTable& speedChange();
  // The lanes' x positions of the current song.
  static std::vector<float>& trackPos();
  // Point types whose templates are already preloaded.
  static std::set<int>& cachePoint();
  // Song time (s) to base speed; set by the V11 rules. Unset: GameSetting.MoveSpeed.
  static H_ActionR<float, float>& BaseSpeedCallback();

  // Run-phase events, in the order of one run.
  static engine::Event<void()>& OnGameInit_Pre();
  static engine::Event<void(std::vector<Point>&)>& OnPrePointReaded();
  static engine::Event<void(std::vector<Point>&)>& OnPointReaded();
  static engine::Event<void()>& OnGameInit();
  static engine::Event<void()>& OnGameStart_Pre();
  static engine::Event<void()>& OnGameStart();
  static engine::Event<void(bool)>& OnGameFinish();
  // The hand-over of an unbroken finish to the installed finish line; while it has a
  // listener the run core does nothing more after raising it.
  static engine::Event<void(bool)>& GameFinishBreak();
  static engine::Event<void()>& OnGameClear();

  // Speed model and conversions (seconds, engine units).
  static float GetBaseSpeed(float t);
  static float GetMoveSpeed(float t);
  static float TimeToZpos(float t);
  static float ZToYPos(float z);
  static float TimeToYPos(float t);
  // The lane nearest x.
  static float GetTrack(float x);

  // True when no player exists; else off with `_closeAds` or `AutoMove`, else `OpenAds`.
  static bool OpenAds();

  // ---- run phases ----
  // Start-up, one step per frame.
  engine::Routine Init_GameCore();
  // Prepares the run of a song and leaves it waiting in eNon.
  engine::Routine PreCreat(SongItemPtr song);
  // Starts the prepared run on the shared routine host. Refused while a run plays or starts.
  void GameStart(SongItemPtr song);
  void Pause();
  void Continue(bool revive);
  void Revive(const std::string& source);
  void Faild(const std::string& reason);
  void Faild(const std::string& reason, const Point* point);
  // Runs the finish on the shared routine host; its first step runs at once.
  void GameFinish(bool breakGame);
  void Clear();

  // ---- clock ----
  // Song time in seconds: realTimer - GameStartDelayTime.
  float GetTrackTime() const;
  // Seconds of the current play segment.
  float GetRealTime() const;
  // Restarts the segment stopwatch.
  void StartTime();
  // Seeks the audio to `seconds` of its clip, giving it the song's clip when it has none.
  void SetTrackTime(float seconds);

  // ---- camera ----
  engine::Camera* mainCamera();
  void ActiveCamera();
  void UnActiveCamera();

  PlayState playState() const { return _playState; }
  void set_playState(PlayState state) { _playState = state; }

  // The running song (null when none).
  const SongItemPtr& currentAuidoItem() const { return currentAuidoItem_; }
  void set_currentAuidoItem(SongItemPtr song) { currentAuidoItem_ = std::move(song); }
  // The `disName` of the running song, or null when there is none.
  const std::string* CurrentAudioItemDisName() const {
    return currentAuidoItem_ ? &currentAuidoItem_->disName : nullptr;
  }
  // Takes the catalogue's row of that name as the running song (a lone row of that name when
  // the catalogue has none); none clears it.
  void SetCurrentAudioItem(std::optional<std::string> disName);

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // ---- instance fields ----
  engine::Stopwatch stopwatch;
  float playTime = 0;
  float realTimer = 0;
  engine::Stopwatch gameTimeStopwatch;
  float AudioClipTime = -1;
  int AudioClipTimeInt = -1;
  float endTime = 0;
  std::vector<Point> points;
  int index = 0;
  int preTimeInt = 0;
  int arrowCount = 0;  // guide arrows shown so far (point scheduling)
  std::string pointTextName;
  std::string mapTextName;
  float timer = 0;
  uint32_t hideUIID = 0;
  float HideTimer2 = 0;
  float reportTimer = 0;
  std::string runTimeKey = "RunTime";
  HapticType hapticType = HapticType::None;
  bool DebugLog = false;
  bool OpenRaycast = false;
  float rayLength = 0;
  // (point type, StartTime) already fired touched by a same-line-once type; kept sorted, its
  // room reserved when the chart is read.
  std::vector<std::pair<int, int>> triggerTime;
  bool Playing = false;
  bool DeltaTimeMode = true;

 private:
  engine::Routine LoadPoint(SongItemPtr song);
  engine::Routine GameStartRoutine(SongItemPtr song);
  engine::Routine GameFinishRoutine(bool breakGame);
  // Advances the clock one playing frame; starts the music when song time reaches 0.
  void UpdateTrackTime();
  void StartMusic();
  // Ends the current play segment: its seconds are added to playTime and the stopwatch reset.
  float EndSegment();

  PlayState _playState = PlayState::eNon;
  SongItemPtr currentAuidoItem_;
  engine::Ref<engine::Camera> m_mainCamera;
  bool musicStarted_ = false;  // once per run, also when a frame lands exactly on the delay
  bool starting_ = false;      // a start routine is under way
};
