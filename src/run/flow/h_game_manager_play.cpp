// HGameManager: the play entries, the way back to the lobby and the end-of-run decision.
#include "engine/core/log.h"
#include "engine/routine/waits.h"
#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "progression/collection/hero_manager.h"
#include "progression/scoring/scoreboard.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "run/player/move_player.h"
#include "run/v11/game_core_v11.h"
#include "services/ads/open_ad_manager.h"
#include "services/analytics/analytic_data_helper.h"
#include "ui/framework/ui_helper.h"

namespace {

constexpr const char* kLoading2 = "UI_Loading2";
constexpr const char* kLobby = "UI_GameLobby";

void Progress(float value) { UIHelper::UpdatePropress("", value); }

void HideWhenShown(const char* view) {
  if (UIHelper::IsShow(view)) UIHelper::HideView(view);
}

// Clears the entry flag when the entry ends, also when its routine is stopped.
struct EntryGuard {
  engine::Ref<HGameManager> manager;
  bool* flag;
  ~EntryGuard() {
    // The flag lies inside the manager, so writing through the pointer after the manager is
    // destroyed would touch freed memory.
    if (manager) *flag = false;
  }
};

// The run's random gate hero is due on the result screen when the run met it and it is still
// short of its 100 fragments. The gate's save key comes from the rules' level table for a song
// of the track list, else from the song's name.
bool GateHeroDue() {
  GameCore* core = GameCore::Instance();
  const GameCore::SongItemPtr running = core ? core->currentAuidoItem() : nullptr;
  if (!running) return false;
  GameCore_V11* rules = GameCore_V11::Instance();
  std::string key;
  if (running->inTrackList) {
    if (rules) {
      auto it = rules->songRandomKeyDic.find(HGameManager::lastLevel());
      if (it != rules->songRandomKeyDic.end()) key = it->second;
    }
  } else {
    key = "Ramdom_" + running->disName;
  }
  // The key stays empty when a track-list song has no rules or no entry for the last level;
  // without a saved state for the gate no hero is due.
  if (key.empty() || !HSave::KeyExists(key, HSave::SaveType::eSongRandomState)) return false;
  const int id = HSave::LoadInt(key, -1, HSave::SaveType::eSongRandomState);
  // The -1 default rejects an unreadable id before heroes are asked about it. A count of 99 is
  // still due and 100 is not. The rules are tested here too, since the song-name branch arrives
  // without having checked them.
  return id >= 0 && HeroManager::GetHeroGuideRealCount(id) <= 99 && rules &&
         rules->GameInToTarget.count(id) > 0;
}

}  // namespace

void HGameManager::GameStart(SongItemPtr song) {
  // Ads are forbidden before the run starts, and stay so even if there turns out to be no run
  // core.
  if (OpenAdManager* openAd = OpenAdManager::instance()) openAd->canShow = false;
  if (GameCore* run = core.get())
    run->GameStart(std::move(song));
  else
    engine::Log::Error("HGameManager: GameStart without a run core");
}

void HGameManager::StartPlayGame_Normal(SongItemPtr song) {
  StartPlayGame(std::move(song),
                SongManager::DownloadCallBack(this, &HGameManager::DownloadCallback_Normal));
}

void HGameManager::StartPlayGameWithNext(SongItemPtr song) {
  StartPlayGame(std::move(song),
                SongManager::DownloadCallBack(this, &HGameManager::DownloadCallback_Next));
}

void HGameManager::StartPlayGame(SongItemPtr song, SongManager::DownloadCallBack callback) {
  // Refused before the routine starts, so no loading view is left open for a song that does not
  // exist.
  if (!song) {
    AnalyticDataHelper::LogError("StartPlayGame Error: SongItem is Null");
    return;
  }
  StartCoroutine(PlayGameCon(std::move(song), std::move(callback)));
}

engine::Routine HGameManager::PlayGameCon(SongItemPtr song,
                                          SongManager::DownloadCallBack callback) {
  std::shared_ptr<SongState> state = SongManager::GetSongState(song);
  if (state && state->downloading) {
    UIHelper::ShowWaitPanel("");
    const engine::WaitForSeconds poll(0.5f);
    while (true) {
      co_await poll;
      // The clip is tested before the flag: once it is there the wait ends and the flag is cleared
      // here. If the other download ends without a clip, the loop also stops, and TryDownloadSong
      // below makes a new attempt.
      if (SongManager::HasClip(song)) {
        state->downloading = false;
        break;
      }
      if (!state->downloading) break;
    }
    UIHelper::HideWaitPanel();
  }
  UIHelper::ShowView(kLoading2, 0);
  engine::WaitForSeconds settle = GameTools::waitFor0_3();
  co_await settle;
  SongManager::TryDownloadSong(
      song, std::move(callback), SongManager::DownloadProgress([](int received, int total) {
        // The total may still be 0, which would divide by zero. The download fills the bar up to
        // 0.7: 50 of 200 received shows 0.175.
        if (total > 0) Progress(static_cast<float>(received) / static_cast<float>(total) * 0.7f);
      }));
}

void HGameManager::DownloadCallback_Normal(SongItemPtr song, std::string error) {
  // The error is passed on as it is; EnterGame shows the tip and hides the loading view when it is
  // not empty.
  StartCoroutine(EnterGame(std::move(song), std::move(error)));
}

void HGameManager::DownloadCallback_Next(SongItemPtr song, std::string error) {
  if (error.empty()) {
    GameTools::StartToolCoroutine(EnterGame(std::move(song), ""));
    return;
  }
  // The fallback is entered with an empty error, because the failure belonged to the other song.
  // With no fallback EnterGame never runs, so the loading view has to be hidden here.
  if (SongItemPtr fallback = TakeFallbackSong(lastIndex()))
    GameTools::StartToolCoroutine(EnterGame(std::move(fallback), ""));
  else
    UIHelper::HideView(kLoading2);
}

HGameManager::SongItemPtr HGameManager::TakeFallbackSong(int& index, engine::LogType logAs) {
  UIHelper::ShowTipes(GetStringOrKey(kDownloadFailedKey));
  // With a start index of 3, an index of 2 gives song 2 and moves to 3; the next call wraps to 0,
  // gives song 0 and leaves 1. The catalogue size is checked separately, as it may be smaller than
  // the start index.
  if (index >= SongManager::StartIndex()) index = 0;
  const auto& songs = SongManager::allSongs();
  SongItemPtr fallback = index >= 0 && index < static_cast<int>(songs.size())
                             ? SongManager::GetSongItem(songs[index])
                             : nullptr;
  if (fallback)
    engine::Log::Write(
        logAs, "下载失败,跳转到Index:" + std::to_string(index) + "(" + fallback->disName + ")");
  else
    UIHelper::ShowTipes(GetStringOrKey(kDownloadFailedKey));
  // Moves on even when no song was found, so the next failure tries another place.
  ++index;
  return fallback;
}

engine::Routine HGameManager::EnterGame(SongItemPtr song, std::string error) {
  if (!error.empty()) {
    UIHelper::ShowTipes(GetStringOrKey(kDownloadFailedKey));
    UIHelper::HideView(kLoading2);
    co_return;
  }
  // Two entries at once would prepare the one run core twice over.
  if (entering_) {
    engine::Log::Warning("HGameManager: EnterGame ignored, another entry is under way");
    co_return;
  }
  if (!core) {
    engine::Log::Error("HGameManager: EnterGame without a run core");
    UIHelper::HideView(kLoading2);
    co_return;
  }
  entering_ = true;
  // Made only after the refusals above: a guard in a refused entry would clear the flag of the
  // entry still under way.
  EntryGuard guard{engine::Ref<HGameManager>(this), &entering_};
  engine::Ref<GameCore> run = core;

  SongManager::SetLastSong(song);
  Progress(0.5f);
  Progress(0.6f);
  HideWhenShown(kLobby);
  // The old run is cleared before PreCreat builds the new one in the same core. The lobby is
  // hidden first and shown again once the new run is ready.
  run->Clear();
  HideWhenShown("UI_TrackList");
  HideWhenShown("UI_GameFinish");
  HideWhenShown("UI_Revive");
  engine::Coroutine prepare = StartCoroutine(run->PreCreat(song));
  co_await prepare;
  // The routine may be running on the tool runner, so it can outlive the manager; the guard's
  // reference doubles as the test for that.
  if (!guard.manager) co_return;

  Progress(0.7f);
  if (!UIHelper::IsShow(kLobby)) UIHelper::ShowView(kLobby, 0);
  Progress(1);
  const engine::WaitForSeconds settle(1);
  co_await settle;
  // No test of the manager is needed after this wait, as the remaining steps touch none of its
  // members and the guard tests for itself. New entries are refused until the routine ends.
  if (MovePlayer* player = MovePlayer::Instance()) player->CallOnGameStartEvent();
  UIHelper::HideView(kLoading2);
}

void HGameManager::OnGameFinish() {
  // The gate hero is decided first, and the boss test runs only when none is due. In a boss level
  // 5 gems still ask for the hero and 6 do not.
  finishShowHero = GateHeroDue() ||
                   (SongManager::InBossLevel(currentLevel()) && Scoreboard::GetBossGemCount() < 6);
}
