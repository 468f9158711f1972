/*
 * Turns stopwatch segments into the run's time and starts the music once the start delay has
 * passed. A run is a series of segments: StartTime opens one, EndSegment adds it to playTime, and
 * UpdateTrackTime publishes the sum in realTimer. GetTrackTime reads that published value, so it
 * moves on when UpdateTrackTime runs, not between calls.
 */
#include "engine/scene/game_object.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "run/core/game_core_statics.h"
#include "run/core/game_setting.h"
#include "services/analytics/analytic_data_helper.h"

float GameCore::GetTrackTime() const {
  return realTimer - GameSetting::Instance()->GameStartDelayTime;
}

float GameCore::GetRealTime() const { return static_cast<float>(stopwatch.ElapsedSeconds()); }

void GameCore::StartTime() { stopwatch.Restart(); }

// The stopwatch is read before it is reset, and zeroed afterwards so that playTime + GetRealTime()
// does not count the segment twice.
float GameCore::EndSegment() {
  const float segment = GetRealTime();
  playTime += segment;
  stopwatch.Stop();
  stopwatch.Reset();
  return segment;
}

void GameCore::UpdateTrackTime() {
  const float run = playTime + GetRealTime();
  const float delay = GameSetting::Instance()->GameStartDelayTime;
  // realTimer still holds the previous update's value, so this catches the update that crosses the
  // delay. With a delay of 5, run 5.02 and startTime 2000, playback goes to 2.02 s.
  if (run >= delay && realTimer <= delay && !musicStarted_) {
    StartMusic();
    const float offset =
        currentAuidoItem_ ? static_cast<float>(currentAuidoItem_->startTime) / 1000.0f : 0.0f;
    SetTrackTime(offset + (run - delay));
  }
  realTimer = run;
}

void GameCore::StartMusic() {
  musicStarted_ = true;
  engine::AudioSource* source = audioSource();
  if (!source || !source->clip()) return;
  source->Play();
  const float offset =
      currentAuidoItem_ ? static_cast<float>(currentAuidoItem_->startTime) / 1000.0f : 0.0f;
  AudioClipTime = source->clip()->length() - offset;
  AudioClipTimeInt = static_cast<int>(AudioClipTime * 1000);
}

void GameCore::SetTrackTime(float seconds) {
  auto& s = CoreStatics();
  engine::AudioSource* source = s.audioSource.get();
  if (!source) {
    AnalyticDataHelper::LogError("audioSource Null");
    source = GetComponent<engine::AudioSource>();
    if (!source) {
      AnalyticDataHelper::LogError("Get AudioSource Faild");
      return;
    }
    s.audioSource = source;
  }
  if (!source->clip()) {
    if (!currentAuidoItem_) {
      AnalyticDataHelper::LogError("CurrentAuidoItem Null");
      source->set_timeSamples(0);
      return;
    }
    engine::AudioClip* clip = SongManager::GetCilp(currentAuidoItem_);
    if (!clip) {
      AnalyticDataHelper::LogError("AuidoItem.AudioClip Null :" + currentAuidoItem_->disName);
      source->set_timeSamples(0);
      return;
    }
    source->set_clip(clip);
  }
  // Samples are frequency times seconds: 2 s at 44100 Hz is sample 88200.
  source->set_timeSamples(
      static_cast<int>(static_cast<float>(source->clip()->frequency()) * seconds));
}
