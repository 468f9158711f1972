// What a completed rewarded ad grants, by its purpose.
#include <memory>

#include "engine/core/log.h"
#include "framework/data/h_save.h"
#include "progression/collection/car_manager.h"
#include "progression/collection/car_setting.h"
#include "progression/collection/character_switch_setting_v11.h"
#include "progression/collection/hero_manager.h"
#include "progression/collection/trail_manager.h"
#include "progression/collection/trail_setting.h"
#include "progression/scoring/scoreboard.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "run/v11/game_core_v11.h"
#include "services/ads/ads_init.h"
#include "services/ads/fragment_share.h"
#include "services/analytics/analytic_data_helper.h"
#include "ui/framework/ui_helper.h"

namespace {
using SongItemPtr = std::shared_ptr<SongItem>;
using Save = HSave::SaveType;

// Coins for a completed coin ad: the first amount while the saved count is 0, the second from then
// on.
constexpr int kFirstCoinAd = 1200;
constexpr int kLaterCoinAd = 600;

// The pointer form of any_cast gives null instead of throwing when the source is empty or holds
// another type. The held type must be exactly SongItemPtr.
SongItemPtr SongOf(const std::any& source) {
  if (const SongItemPtr* song = std::any_cast<SongItemPtr>(&source)) return *song;
  return nullptr;
}

// The item index a screen passed; none (logged) for anything else.
std::optional<int> IndexOf(const std::any& source, AdType type) {
  // Only an exact int matches; an index stored as another integer type is refused too.
  if (const int* index = std::any_cast<int>(&source)) return *index;
  engine::Log::Error(std::string("reward ") + AdTypeName(type) + ": no item index");
  return std::nullopt;
}

// Null while there is no run core.
SongItemPtr CurrentSong() {
  GameCore* core = GameCore::Instance();
  return core ? core->currentAuidoItem() : nullptr;
}

std::string Page() { return SongManager::currentPage(); }

// The shared steps of hero, trail and shop-car ads.
template <class Add, class Apply>
void GrantFragments(int index, int share, Add add, Apply apply, const char* updateNotification) {
  // The count that add returns decides what follows: from 100 up the view is hidden and a run
  // starts with the current song, below it the screen is only told to update. The test is "at
  // least" because shares can overshoot, as three of 34 make 102.
  const int count = add(index, share);
  apply(index, "AdUnlockApply");
  if (count >= 100) {
    UIHelper::HideView("UI_HeroAltasV2");
    HGameManager::Instance()->StartPlayGame_Normal(CurrentSong());
  } else {
    UIHelper::SendMVCMsg(updateNotification);
  }
}

template <class Catalog>
int AdCountOf(int index) {
  // A missing catalogue or row counts as one ad, which both share functions turn into the full
  // 100.
  Catalog* catalog = Catalog::Instance();
  const auto* row = catalog ? catalog->GetSetting(index) : nullptr;
  return row ? row->unloclItem.adCount : 1;
}

void UnlockSongReward(AdType type, const std::any& source) {
  SongItemPtr song = SongOf(source);
  if (!song) {
    engine::Log::Error(std::string("reward ") + AdTypeName(type) + ": no song");
    return;
  }
  // This type passes the current level to AddSong and reports it as well; the plain unlock passes
  // -1 and leaves the level out of its report.
  if (type == AdType::UnlockSong_OType1) {
    SongManager::AddSong(song, HGameManager::currentLevel());
    AnalyticDataHelper::Track(Event_DataType::advUnlock_HotSong_Success,
                              EventProperties{{"page", Page()},
                                              {"song_id", song->disName},
                                              {"unlockLevel", HGameManager::currentLevel()}});
  } else {
    SongManager::AddSong(song, -1);
    AnalyticDataHelper::Track(Event_DataType::advUnlock_Song_Success,
                              EventProperties{{"page", Page()}, {"song_id", song->disName}});
  }
}

void CoinReward() {
  // Read before the payment, since the old count picks the amount, and stored one higher
  // afterwards. From a count of 0, three ads pay 1200 + 600 + 600 = 2400 coins.
  const int coinAds = HSave::LoadInt("CoinAds", 0, Save::eGameInfo);
  HGameManager::ChangeCoin(coinAds == 0 ? kFirstCoinAd : kLaterCoinAd);
  HSave::SaveInt("CoinAds", coinAds + 1, Save::eGameInfo);
  HSave::Save(Save::eGameInfo);
  AnalyticDataHelper::Track(
      Event_DataType::advCoin_Success,
      EventProperties{{"count", coinAds + 1}, {"unlockLevel", HGameManager::currentLevel()}});
  // Sent after the coins and the count have been changed, so listeners run against the new state.
  UIHelper::SendMVCMsg("CoinAdsSuccess");
}

void ItemReward(AdType type, const std::any& source) {
  std::optional<int> index = IndexOf(source, type);
  if (!index) return;
  Event_DataType success = Event_DataType::advUnlock_Skin_Success;
  // The branches share their steps and differ in catalogue, share rule, manager, message and
  // event. Shop cars round differently from heroes and trails: an item of four ads gets 26 per ad
  // instead of 25.
  if (type == AdType::UnlockSkin) {
    GrantFragments(*index,
                   fragment_share::HeroOrTrail(AdCountOf<CharacterSwitchSettingV11>(*index)),
                   HeroManager::AddCount, HeroManager::ApplySkin, "HeroAdCountUpdate");
  } else if (type == AdType::UnlockTrail) {
    success = Event_DataType::advUnlock_Trail_Success;
    GrantFragments(*index, fragment_share::HeroOrTrail(AdCountOf<TrailSetting>(*index)),
                   TrailManager::AddCount, TrailManager::ApplyTrail, "TrailAdCountUpdate");
  } else {
    success = Event_DataType::advUnlock_Car_Success;
    GrantFragments(*index, fragment_share::ShopCar(AdCountOf<CarSetting>(*index)),
                   CarManager::AddCount, CarManager::ApplyCar, "CarAdCountUpdate");
  }
  // Sent for each ad with a valid index, including those that leave the item short of 100.
  AnalyticDataHelper::Track(success, EventProperties{{"page", Page()}, {"item_id", *index}});
}

void CarForSongReward(const std::any& source) {
  std::optional<int> index = IndexOf(source, AdType::UnlockCar);
  SongItemPtr song = CurrentSong();
  // Both values are needed. A bad index has already been logged by IndexOf, so only the missing
  // song is logged here.
  if (!index || !song) {
    if (!song) engine::Log::Error("reward UnlockCar: no current song");
    return;
  }
  // The car index is kept per song under its disName: index 3 for a song named "Moon" is stored as
  // "DC_Moon" = 3. It is written before the run starts, so the choice is on record by then.
  HSave::SaveInt("DC_" + song->disName, *index, Save::eSongState);
  HSave::Save(Save::eSongState);
  HGameManager::Instance()->StartPlayGame_Normal(song);
}
}  // namespace

void AdsInit::OnRewardPlayFinsish() {
  // Takes down the wait panel that AdsManagerEX::TryShowRewardAds put up.
  UIHelper::HideWaitPanel();
  const AdType type = adType();
  // Copied, because a reward may lead to a new request that overwrites the stored values, while
  // the closing message has to carry those of this ad.
  const std::any source = mFromSource();
  switch (type) {
    // Nothing is granted here; the unlock is left to whoever handles the message.
    case AdType::UnlockSong_OType2:
      AnalyticDataHelper::Track(Event_DataType::MusicShop_advUnlock_success,
                                EventProperties{{"page", Page()},
                                                {"unlockLevel", HGameManager::currentLevel()},
                                                {"enterType", GameCore_V11::MusicShopEnterType()}});
      UIHelper::SendMVCMsg("UnlockSong_OType2");
      break;
    case AdType::UnlockSong_OType1:
    case AdType::UnlockSong:
      UnlockSongReward(type, source);
      break;
    case AdType::GetCoin:
      CoinReward();
      break;
    case AdType::Revive:
      Scoreboard::Revive("ad");
      break;
    case AdType::Revive_Skip:
      UIHelper::SendMVCMsg("Revive_Skip");
      AnalyticDataHelper::Track(Event_DataType::revive_Skip_Success,
                                EventProperties{{"level", HGameManager::currentLevel()}});
      break;
    case AdType::UnlockSkin:
    case AdType::UnlockTrail:
    case AdType::UnlockShopCar:
      ItemReward(type, source);
      break;
    // No reward belongs to this type, but the closing message is still sent.
    case AdType::ShowInts:
      break;
    case AdType::SuperCard:
      AnalyticDataHelper::Track(
          Event_DataType::advUnlock_SuperCard_Success,
          EventProperties{{"page", Page()}, {"unlockLevel", HGameManager::currentLevel()}});
      UIHelper::SendMVCMsg("SCardAdFinish");
      break;
    case AdType::LuckDraw:
      UIHelper::SendMVCMsg("LuckDrawAdFinish");
      break;
    case AdType::UnlockCar:
      CarForSongReward(source);
      break;
  }
  // Reached for each type, even when a reward was refused for lack of a song or index. Receivers
  // get the type first and the source second.
  UIHelper::SendMVCMsg_M("OnRewardVideoPlayFinish", std::make_shared<std::vector<std::any>>(
                                                        std::vector<std::any>{type, source}));
}
