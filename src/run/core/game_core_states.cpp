/*
 * Drives a run through its states: PreCreat prepares chart, map and points, GameStart begins play,
 * Pause, Faild, Continue and Revive stop and resume it, and GameFinish and Clear end it.
 * _playState decides which calls are accepted, and starting_ covers the stretch in which a start
 * is under way but the state is still eNon. The long steps are coroutines that check a Ref to the
 * object after waiting. Pause and Faild close a clock segment with EndSegment and Continue opens
 * one with StartTime, so stopped time does not count towards playTime.
 */
#include "engine/app/screen.h"
#include "engine/core/log.h"
#include "framework/bus/h_global_event_core.h"
#include "framework/tasks/game_tools.h"
#include "progression/scoring/scoreboard.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "run/core/game_core_analytics.h"
#include "run/core/game_core_statics.h"
#include "run/core/game_setting.h"
#include "run/core/lane_table.h"
#include "run/core/run_core_links.h"
#include "run/flow/h_game_manager.h"
#include "run/player/move_player.h"
#include "run/player/move_player_ai.h"
#include "services/analytics/analytic_data_helper.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/view_id.h"

using run_links::Links;

namespace {
float SongOffsetSeconds(const SongItem* song) {
  return song ? static_cast<float>(song->startTime) / 1000.0f : 0.0f;
}
}  // namespace

engine::Routine GameCore::PreCreat(SongItemPtr song) {
  // The object can be destroyed while the routine waits, so self is tested after each wait before
  // a member is touched.
  engine::Ref<GameCore> self(this);
  while (!Links::finishline()) {
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  Links::finishline()->InitFinishLine(song);
  currentAuidoItem_ = song;
  OnGameInit_Pre().Invoke();
  index = 0;
  arrowCount = 0;
  _playState = PlayState::eNon;
  engine::Coroutine read = StartCoroutine(LoadPoint(song));
  co_await read;
  if (!self) co_return;

  Links::map().BuildMap(song);
  const int startMs = song ? song->startTime : 0;
  Links::points().BuildPoint(startMs);
  Links::points().UpdatePoint(startMs, 0);
  Scoreboard::OnGameInit();
  if (MovePlayer* player = MovePlayer::Instance()) player->OnGameInit();
  MovePlayerAI::OnGameInit();
  co_await engine::NextFrame{};
  if (!self) co_return;

  OnGameInit().Invoke();
  triggerTime.clear();
}

void GameCore::GameStart(SongItemPtr song) {
  if (starting_ || _playState != PlayState::eNon) {
    engine::Log::Warning("GameCore: GameStart refused in " +
                         std::string(engine::EnumNameOf(engine::EnumNames<PlayState>(),
                                                        static_cast<int>(_playState))) +
                         (starting_ ? " while a start is under way" : ""));
    return;
  }
  GameTools::StartToolCoroutine(GameStartRoutine(std::move(song)));
}

// The checks come before starting_ is set, so a start they turn down leaves nothing to undo and
// GameStart can be called again.
engine::Routine GameCore::GameStartRoutine(SongItemPtr song) {
  engine::Ref<GameCore> self(this);
  if (!song) {
    AnalyticDataHelper::LogError("PlayCon => AudioItem Is null");
    co_return;
  }
  if (!MovePlayer::Instance()) {
    AnalyticDataHelper::LogError("PlayCon => MovePlayer.Instance Is null");
    co_return;
  }
  if (!audioSource()) {
    AnalyticDataHelper::LogError("PlayCon => audioSource Is null");
    co_return;
  }
  GameSetting* setting = GameSetting::Instance();
  if (!setting) {
    AnalyticDataHelper::LogError("PlayCon => GameSetting.Instance Is null");
    co_return;
  }
  starting_ = true;
  // The flag is shared with the callback, which holds its own reference; a report arriving after
  // this routine has ended still writes to live memory.
  auto reported = std::make_shared<bool>(false);
  SongManager::TryDownloadSong(
      song, SongManager::DownloadCallBack(
                [reported](SongManager::SongItemPtr, std::string) { *reported = true; }));
  while (!*reported) {
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  // The callback ignores its arguments, so the outcome is judged by whether a clip can be had.
  engine::AudioClip* clip = SongManager::GetCilp(song);
  if (!clip) {
    // The lobby showed the HUD already: back to the lobby, the run left waiting in eNon.
    starting_ = false;
    UIHelper::ShowTipes(HGameManager::GetStringOrKey(HGameManager::kDownloadFailedKey));
    if (UIHelper::IsShow("UI_GameScore")) UIHelper::HideView("UI_GameScore");
    co_return;
  }
  engine::Ref<engine::AudioClip> clipRef(clip);

  HGameManager::set_lastLevel(HGameManager::currentLevel());
  SongManager::SetLastSong(song);
  currentAuidoItem_ = song;
  AudioClipTime = clip->length() - SongOffsetSeconds(song.get());
  UIHelper::SendMVCMsg("GameStart");
  HGlobalEventCore::CallEvent("GameStart");
  if (MovePlayer* player = MovePlayer::Instance()) player->OnGameStart_Pre();
  OnGameStart_Pre().Invoke();

  engine::WaitForSeconds startAnim(setting->GameStartAnimTime);
  co_await startAnim;
  if (!self) co_return;
  starting_ = false;

  engine::GarbageCollector::SetGCMode(engine::GCMode::Disabled);
  if (MovePlayer* player = MovePlayer::Instance()) player->OnGameStart();
  OnGameStart().Invoke();
  Links::map().StartLoop();
  // StartMusic plays nothing without a clip, so it is put in before the clock starts.
  if (engine::AudioSource* source = audioSource()) source->set_clip(clipRef.get());
  // Playable length in seconds: a 180 s clip with startTime 2000 gives 178.
  endTime = clipRef ? clipRef->length() - SongOffsetSeconds(song.get()) : 0.0f;
  StartTime();
  hideUIID = ViewID::GetViewID("UI_Loading2");
  musicStarted_ = false;
  _playState = PlayState::ePlaying;
  index = 0;
  arrowCount = 0;
  preTimeInt = setting->preTimeInt;
  trackPos() = LaneTable::Build(song->posStartX, song->posEndX, song->trackCounts);
  EventProperties properties = RunEventProperties(song.get());
  properties["character_id"] = "1";
  AnalyticDataHelper::Track(Event_DataType::game_play, std::move(properties));
}

void GameCore::Pause() {
  if (_playState != PlayState::ePlaying) return;
  if (engine::AudioSource* source = audioSource()) source->Pause();
  const float segment = EndSegment();
  _playState = PlayState::ePause;
  UIHelper::SendMVCMsg("GamePause");
  EventProperties properties = RunEventProperties(currentAuidoItem_.get());
  // The time sent is that of the segment just closed, not of the whole run.
  properties["time"] = MillisecondsText(segment);
  AnalyticDataHelper::Track(Event_DataType::game_pause, std::move(properties));
}

// Works from eFaild or ePause; restarting the stopwatch during play would lose the running
// segment, which is not in playTime yet.
void GameCore::Continue(bool revive) {
  if (_playState != PlayState::eFaild && _playState != PlayState::ePause) return;
  if (engine::AudioSource* source = audioSource()) {
    if (!source->clip()) {
      if (engine::AudioClip* clip = SongManager::GetCilp(currentAuidoItem_)) source->set_clip(clip);
      // Without a clip there is nothing to unpause, so playback is placed afresh: startTime 2000
      // and a track time of 30 give 32 s.
      SetTrackTime(SongOffsetSeconds(currentAuidoItem_.get()) + GetTrackTime());
      source->Play();
    } else {
      source->UnPause();
    }
  }
  StartTime();
  _playState = PlayState::ePlaying;
  UIHelper::SendMVCMsg("GameContinue");
  // Revive sends its own event, so a revive is not reported as a continue as well.
  if (!revive)
    AnalyticDataHelper::Track(Event_DataType::game_continue,
                              RunEventProperties(currentAuidoItem_.get()));
}

void GameCore::Faild(const std::string& reason) { Faild(reason, nullptr); }

void GameCore::Faild(const std::string& reason, const Point* point) {
  // A finished run keeps its end flow and reward: a blow landing in the finish's frame is late.
  if (_playState == PlayState::eFinish) {
    engine::Log::Warning("GameCore: Faild(\"" + reason + "\") refused, the run has finished");
    return;
  }
  _playState = PlayState::eFaild;
  if (engine::AudioSource* source = audioSource()) source->Pause();
  // Closes the segment before playTime is read for song_time below; after a pause the stopwatch is
  // already at zero and adds nothing.
  EndSegment();
  if (MovePlayer* player = MovePlayer::Instance()) player->OnGameFaild();
  Scoreboard::OnFaild();
  AnalyticDataHelper::SetAddInt(UserProperty::total_faild, 1);
  EventProperties properties = RunEventProperties(currentAuidoItem_.get());
  // A point gives its own StartTime in ms; otherwise playTime is converted, 12.5 to 12500.
  properties["song_time"] = point ? point->StartTime : static_cast<int>(playTime * 1000);
  properties["dead_reason"] = reason;
  AnalyticDataHelper::Track(Event_DataType::game_dead, std::move(properties));
}

void GameCore::Revive(const std::string& source) {
  // Only a failed or paused run can be revived; anything else would report a revive that
  // did not happen.
  if (_playState != PlayState::eFaild && _playState != PlayState::ePause) {
    engine::Log::Warning("GameCore: Revive refused, the run is not failed");
    return;
  }
  Continue(true);
  if (MovePlayer* player = MovePlayer::Instance()) {
    player->ySpeed = -GameSetting::Instance()->Gravity;
    player->OnRevive();
    const engine::Vector3 at = player->transform()->position();
    // Back to x 0 and one unit above the height ZToYPos gives for the current z, which is kept.
    player->transform()->set_position(engine::Vector3(0, ZToYPos(at.z) + 1, at.z));
    player->UnlockInput(0);
  }
  UIHelper::SendMVCMsg("Revive");
  EventProperties properties = RunEventProperties(currentAuidoItem_.get());
  properties["type"] = source;
  AnalyticDataHelper::Track(Event_DataType::click_revive_success, std::move(properties));
}

void GameCore::GameFinish(bool breakGame) {
  // A second finish would pay the run out twice; the score board's flow leaves eFinish for
  // eNon when it is done, so a finish without a run under way is refused too.
  if (_playState == PlayState::eFinish || _playState == PlayState::eNon) {
    engine::Log::Warning("GameCore: GameFinish refused, no run is under way");
    return;
  }
  GameTools::StartToolCoroutine(GameFinishRoutine(breakGame));
}

// Sets eFinish first, so that later GameFinish and Faild calls are refused, then tells the
// listeners. A broken-off game goes straight to the score board; a normal one is reported, then
// handed to GameFinishBreak if that has a handler, or to the score board after the finish
// animation time.
engine::Routine GameCore::GameFinishRoutine(bool breakGame) {
  engine::Ref<GameCore> self(this);
  // Held locally, so a new currentAuidoItem_ during the wait does not change the song that is
  // scored.
  SongItemPtr song = currentAuidoItem_;
  _playState = PlayState::eFinish;
  Links::flow().OnGameFinish();
  if (MovePlayer* player = MovePlayer::Instance()) player->OnGameFinish(breakGame);
  OnGameFinish().Invoke(breakGame);
  // Collection is switched on for this one pass and then off again, the mode GameStartRoutine had
  // set.
  engine::GarbageCollector::SetGCMode(engine::GCMode::Enabled);
  engine::GarbageCollector::Collect();
  engine::GarbageCollector::SetGCMode(engine::GCMode::Disabled);
  if (breakGame) {
    Scoreboard::OnFinish(song, true);
    co_return;
  }
  UIHelper::SendMVCMsg("GameFinish");
  HGlobalEventCore::CallEvent("GameFinish");
  EventProperties properties = RunEventProperties(song.get());
  properties["game_duration"] = static_cast<int64_t>(gameTimeStopwatch.ElapsedMilliseconds());
  // Share of the song played: 89 of 178 gives 0.5. The track time is negative during the start
  // delay, hence the clamp below; a zero endTime is not divided by.
  float process = endTime != 0 ? GetTrackTime() / endTime : 0.0f;
  properties["process"] = process < 0 ? 0.0f : (process > 1 ? 1.0f : process);
  properties["star"] = Scoreboard::GetCupCount(song);
  properties["break"] = false;
  AnalyticDataHelper::Track(Event_DataType::game_finish, std::move(properties));
  // A handler takes over the ending: Scoreboard::OnFinish is not called from here in that case.
  if (!GameFinishBreak().empty()) {
    GameFinishBreak().Invoke(false);
    co_return;
  }
  engine::WaitForSeconds finishAnim(GameSetting::Instance()->GameFinishAnimTime);
  co_await finishAnim;
  if (!self) co_return;
  Scoreboard::OnFinish(song, false);
}

// Resets the clock and audio for the next run. realTimer must return to 0 and musicStarted_ to
// false, or UpdateTrackTime would not start the music again. _playState is left as it is.
void GameCore::Clear() {
  Links::points().RecycleAll();
  playTime = 0;
  realTimer = 0;
  timer = 0;
  AudioClipTime = -1;
  AudioClipTimeInt = -1;
  Links::points().ClearJumps();
  stopwatch.Reset();
  musicStarted_ = false;
  if (engine::AudioSource* source = audioSource()) {
    source->set_timeSamples(0);
    source->set_clip(nullptr);
  }
  OnGameClear().Invoke();
}
