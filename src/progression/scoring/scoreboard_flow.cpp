/*
 * Takes a run from its fail or finish to the next screen. After a fail, OnFaild opens the revive
 * offer; Revive resumes the run, while GameFaildOnNext ends it as broken through the run core.
 * OnFinish stores the outcome in Statics(), advances the level for an unbroken run and may stop at
 * the super card. Otherwise DoAdsAndNext leads, with or without an interstitial, to
 * InterstitialCallback, which replays a broken run or shows the result and saves score and stars.
 */
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/routine/waits.h"
#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "progression/collection/hero_manager.h"
#include "progression/scoring/scoreboard.h"
#include "progression/scoring/scoreboard_state.h"
#include "progression/songs/song_item_group.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/flow/h_game_manager.h"
#include "run/v11/game_core_v11.h"
#include "run/v11/game_setting_v11.h"
#include "services/ads/ads_manager.h"
#include "services/ads/ads_manager_ex.h"
#include "services/analytics/analytic_data_helper.h"
#include "ui/framework/ui_helper.h"

// The fail and its revive offer, and the end-of-run flow.
using scoring_detail::Statics;

namespace {

constexpr HSave::SaveType kGameInfo = HSave::SaveType::eGameInfo;

void HideWhenShown(const char* view) {
  if (UIHelper::IsShow(view)) UIHelper::HideView(view);
}

bool Contains(const std::vector<int>& levels, int level) {
  return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// The lobby prompts of a newly reached level.
void RaisePrompts(int level) {
  GameSetting_V11* rules = GameSetting_V11::Instance();
  if (!rules) return;
  // Flags are only raised here, so one set at an earlier level stays set until other code clears
  // it.
  GameCore_V11::PromptFlags& flags = GameCore_V11::Prompts();
  if (Contains(rules->activeBossInfoLevel, level)) flags.showBossInfo = true;
  if (Contains(rules->activeMusicShopLevel, level)) flags.showMusicShop = true;
  if (Contains(rules->activeHeroALevel, level)) flags.showHeroAltas = true;
  if (Contains(rules->activeTrailLevel, level)) flags.showHeroAltas_Trail = true;
  if (Contains(rules->activeCarLevel, level)) flags.showHeroAltas_Car = true;
  if (level == rules->activeReviewLevel && rules->activeReview) flags.activeInAppReview = true;
}

// The hero of the run's super gate when its card is due: saved for the run, not owned, and
// met in this run; else -1.
int DueSuperCard() {
  GameCore* core = GameCore::Instance();
  const Scoreboard::SongItemPtr running = core ? core->currentAuidoItem() : nullptr;
  if (!running) return -1;
  GameCore_V11* rules = GameCore_V11::Instance();
  std::string key;
  // Songs in the track list find their save key by level; other songs build it from their name, so
  // "X" gives "SR_X".
  if (running->inTrackList) {
    if (rules) {
      // Looks up lastLevel rather than currentLevel, which SkipLevel may already have advanced by
      // the time OnFinish gets here.
      auto it = rules->superSongRandomKeyDic.find(HGameManager::lastLevel());
      if (it != rules->superSongRandomKeyDic.end()) key = it->second;
    }
  } else {
    key = "SR_" + running->disName;
  }
  if (key.empty() || !HSave::KeyExists(key, HSave::SaveType::eSongRandomState)) return -1;
  const int id = HSave::LoadInt(key, -1, HSave::SaveType::eSongRandomState);
  // A count of 100 or more means the hero is owned, so 99 still lets the card appear. The id must
  // be above 0.
  if (id <= 0 || HeroManager::GetHeroGuideRealCount(id) > 99) return -1;
  if (!rules || !rules->GameInSuperToTarget.count(id)) return -1;
  return id;
}

engine::Routine FaildRoutine() {
  engine::WaitForSeconds failAnim(GameSetting::Instance()->faildAnimTime);
  co_await failAnim;
  auto& s = Statics();
  // The timer and the flag are set before the view opens, so each offer starts with the full time
  // and unanswered.
  s.ReviveTimer = GameSetting::Instance()->reviveTime;
  s.revived = false;
  UIHelper::ShowView("UI_Revive", 0);
  UIHelper::SendMVCMsg("GameFaild");
}

}  // namespace

void Scoreboard::OnFaild() { GameTools::StartToolCoroutine(FaildRoutine()); }

void Scoreboard::Revive(const std::string& source) {
  HideWhenShown("UI_Revive");
  // Marks the offer as answered, not the run as resumed: GameFaildOnNext sets it too.
  Statics().revived = true;
  if (GameCore* core = GameCore::Instance())
    core->Revive(source);
  else
    engine::Log::Error("Scoreboard.Revive: no run core; nothing to revive");
  AnalyticDataHelper::SetAddInt(UserProperty::total_revive, 1);
  if (source == "ad") AnalyticDataHelper::SetAddInt(UserProperty::total_revive_adv, 1);
  if (source == "coin") AnalyticDataHelper::SetAddInt(UserProperty::total_revive_coin, 1);
}

void Scoreboard::ReviveFormCoin() {
  GameCore* core = GameCore::Instance();
  const std::string* song = core ? core->CurrentAudioItemDisName() : nullptr;
  EventProperties properties = EventProperties::object();
  properties["page"] = SongManager::currentPage();
  properties["song_id"] = song ? *song : std::string();
  properties["type"] = "coin";
  // Tracked before the balance check, so refused attempts are reported as well.
  AnalyticDataHelper::Track(Event_DataType::click_revive, std::move(properties));
  const int price = GameSetting::Instance()->reviveCoin;
  // A balance equal to the price is enough: 100 coins at a price of 100 pass and leave 0.
  if (HGameManager::GameCoin() < price) {
    UIHelper::ShowTipes(
        HGameManager::GetString("InsufficientBalance").value_or("InsufficientBalance"));
    return;
  }
  HGameManager::ChangeCoin(-price);
  Revive("coin");
}

// Only marks the offer as answered; resuming the run takes a call to Revive.
void Scoreboard::ReviveADClick() { Statics().revived = true; }

void Scoreboard::GameFaildOnNext() {
  HideWhenShown("UI_Revive");
  HideWhenShown("UI_GameScore");
  Statics().revived = true;
  // The true marks the run as broken.
  if (GameCore* core = GameCore::Instance())
    core->GameFinish(true);
  else
    engine::Log::Error("Scoreboard.GameFaildOnNext: no run core; nothing to end");
}

void Scoreboard::ReviveTimeOut() { GameFaildOnNext(); }

void Scoreboard::SkipLevel(const SongItemPtr& song) {
  const int level = HGameManager::currentLevel();
  // Stored before any advance, so it still names the level just played.
  Statics().FinishLevel = level;
  const SongItemPtr current = SongManager::GetSongItemByLevel(level);
  // Songs are compared by name, so finishing any song other than the current level's leaves the
  // level alone, as does the "_SongLoop" setting.
  if (song && current && current->disName == song->disName &&
      !HSave::LoadBool("_SongLoop", false, kGameInfo)) {
    const SongItemGroup* group = SongManager::SongItemGroup();
    const int maxLevel = group ? group->MaxLevel : level;
    // With MaxLevel 40, level 7 moves to 8 and level 40 stays at 40. Without a catalogue the level
    // is its own maximum and does not move. The inner max keeps the upper bound from falling below
    // 0, which std::clamp requires.
    const int next = std::clamp(level + 1, 0, std::max(0, maxLevel));
    HGameManager::set_currentLevel(next);
    RaisePrompts(next);
  }
  SongManager::SetLastSong(song);
  HSave::Save(kGameInfo);
}

void Scoreboard::OnFinish(const SongItemPtr& song, bool breakGame) {
  auto& s = Statics();
  // Kept in the shared state because InterstitialCallback takes no arguments and reads both values
  // back from there.
  s.breakGame = breakGame;
  s.waitHandleSongItem = song;
  if (!breakGame) {
    SkipLevel(song);
    // Must follow SkipLevel and applies to unbroken runs only.
    const int hero = DueSuperCard();
    if (hero > 0) {
      UIHelper::ShowView("UI_NewSCard", hero);
      // The flow pauses at the card: no ad and no result screen until DoAdsAndNext or
      // InterstitialCallback is called from elsewhere.
      return;
    }
  }
  DoAdsAndNext(breakGame, false);
}

void Scoreboard::DoAdsAndNext(bool breakGame, bool ignore) {
  if (!GameCore::OpenAds() || ignore) {
    InterstitialCallback();
    return;
  }
  // Stays up until InterstitialCallback hides it.
  UIHelper::ShowWaitPanel("");
  // The same function serves as both callbacks, so the flow continues whichever one the ad call
  // invokes.
  const H_Action<> next(&Scoreboard::InterstitialCallback);
  if (breakGame)
    AdsManagerEX::ShowInterstitialVideoWithPage(AdsManager::Instance(), AdType::ShowInts,
                                                "SettlementWnd", next, next);
  else
    AdsManagerEX::ShowInterstitialVideo(AdsManager::Instance(), AdType::ShowInts, next, next);
}

void Scoreboard::InterstitialCallback() {
  GameCore* core = GameCore::Instance();
  // Goes on only while the run is in eFinish. The state is changed to eNon below, so a second
  // callback for the same run returns here.
  if (!core || core->playState() != PlayState::eFinish) return;
  auto& s = Statics();
  UIHelper::HideWaitPanel();
  core->set_playState(PlayState::eNon);
  UIHelper::HideView("UI_GameScore");
  // A broken run restarts with the same song and skips the result screen, so its score and stars
  // are not saved.
  if (s.breakGame) {
    HGameManager::Instance()->StartPlayGame_Normal(s.waitHandleSongItem);
    return;
  }
  UIHelper::ShowView("UI_GameFinish", 0);
  core->UnActiveCamera();
  const SongItemPtr song = s.waitHandleSongItem;
  if (!song) {
    engine::Log::Error("Scoreboard: the finished run has no song; nothing is saved");
    return;
  }
  std::shared_ptr<SongState> state = SongManager::GetSongState(song);
  // A tie counts as a new best: 500 against a saved 500 sets the flag.
  if (state->bestScore <= s.score) {
    state->bestScore = s.score;
    s.newBestScore = true;
  }
  const int old = state->cupCount;
  state->cupCount = GetCupCount(song);
  // Only the increase goes into the total: going from 1 star to 3 adds 2.
  if (state->cupCount > old)
    AnalyticDataHelper::SetAddInt(UserProperty::total_star, state->cupCount - old);
  SongManager::Save(song->disName);
}
