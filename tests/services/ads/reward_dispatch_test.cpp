/*
 * Checks what a finished rewarded ad pays out for each purpose: a song, coins, item fragments, a
 * revive or just a notification. Complete sets the purpose and source that the dispatch reads and
 * runs it directly, with no ad shown. The results are then read from the reward probe, the tracked
 * events, the save data and the hooks. NoteReentry has to run before the hooks are checked, as it
 * lets the frames pass in which the song is entered again and fills the hooks from the log.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "progression/collection/car_manager.h"
#include "progression/collection/hero_manager.h"
#include "progression/collection/trail_manager.h"
#include "reward_fixture.h"
#include "run/v11/game_core_v11.h"
#include "services/ads/fragment_share.h"

namespace ads_test {
namespace {

TEST(FragmentShareTest, OneAdGivesItsShareOfTheHundredFragments) {
  struct Case {
    int adCount, heroOrTrail, shopCar;
  };
  // Shares are rounded so that the ads together reach 100: three ads give 34 each, 102 in all.
  // From two ads on, ShopCar gives 100 / n + 1 in whole numbers, so 51 for 2 and 26 for 4, where
  // HeroOrTrail gives an even 50 and 25. For 0 or 1 both give the full 100, and for 6 HeroOrTrail
  // does too.
  const Case cases[] = {{0, 100, 100}, {1, 100, 100}, {2, 50, 51}, {3, 34, 34},
                        {4, 25, 26},   {5, 20, 21},   {6, 100, 17}};
  for (const Case& c : cases) {
    EXPECT_EQ(fragment_share::HeroOrTrail(c.adCount), c.heroOrTrail) << c.adCount;
    EXPECT_EQ(fragment_share::ShopCar(c.adCount), c.shopCar) << c.adCount;
  }
}

TEST_F(RewardTest, EachPurposeGrantsItsRewardAndEndsWithTheFinishNotification) {
  struct Case {
    AdType type;
    std::string source;  // "" none, a song name, or an item index
    Names notifications;
    std::string tracked;  // "event {json}" or ""
    Names hooks;
  };
  const Case cases[] = {
      {AdType::UnlockSong_OType2,
       "",
       {"UnlockSong_OType2"},
       "MusicShop_advUnlock_success {\"page\":\"Lobby\",\"unlockLevel\":2,\"enterType\":3}",
       {}},
      {AdType::UnlockSong_OType1,
       "Hot",
       {},
       "advUnlock_HotSong_Success {\"page\":\"Lobby\",\"song_id\":\"Hot\",\"unlockLevel\":2}",
       {}},
      {AdType::UnlockSong,
       "Beta",
       {},
       "advUnlock_Song_Success {\"page\":\"Lobby\",\"song_id\":\"Beta\"}",
       {}},
      {AdType::Revive, "", {}, "", {"revive ad"}},
      {AdType::Revive_Skip, "", {"Revive_Skip"}, "revive_Skip_Success {\"level\":2}", {}},
      {AdType::ShowInts, "", {}, "", {}},
      {AdType::SuperCard,
       "",
       {"SCardAdFinish"},
       "advUnlock_SuperCard_Success {\"page\":\"Lobby\",\"unlockLevel\":2}",
       {}},
      {AdType::LuckDraw, "", {"LuckDrawAdFinish"}, "", {}},
      {AdType::UnlockCar, "2", {}, "", {"play Alpha"}},
  };
  for (const Case& c : cases) {
    const std::string purpose = AdTypeName(c.type);
    SCOPED_TRACE(purpose);
    reward->seen.clear();
    hooks.clear();
    // NoteReentry searches the log for the song's download line, so a line left by an earlier case
    // would count as a re-entry in this one.
    log->Clear();
    testing_support::ClearTracked();
    std::any source;
    if (!c.source.empty()) {
      // A leading digit means an item index, passed on as an int. Other text names a song and is
      // passed on as its song item, and an empty text leaves the source without a value.
      if (std::isdigit(static_cast<unsigned char>(c.source[0]))) {
        source = std::stoi(c.source);
      } else {
        source = Song(c.source);
      }
    }
    // The event tracked for this purpose carries this value, which is where "enterType":3 in the
    // expected text comes from.
    if (c.type == AdType::UnlockSong_OType2) GameCore_V11::MusicShopEnterType() = 3;
    Complete(c.type, source);
    NoteReentry();
    Names expected = c.notifications;
    // The finish notification goes last, since the probe keeps the order of arrival and the
    // reward's own notification has to come before it.
    expected.push_back("OnRewardVideoPlayFinish:" + purpose);
    EXPECT_EQ(reward->seen, expected);
    Names tracked;
    // Events named total_song are left out, because the cases list only the event that belongs to
    // the purpose.
    for (const testing_support::TrackedRecord& r : testing_support::TrackedEventsOwnProperties())
      if (r.name != "total_song") tracked.push_back(r.name + " " + r.properties.dump());
    if (c.tracked.empty()) {
      // The message is evaluated only when the check fails, so front() is not called on an empty
      // list.
      EXPECT_TRUE(tracked.empty()) << tracked.front();
    } else {
      EXPECT_EQ(tracked, Names{c.tracked});
    }
    EXPECT_EQ(hooks, c.hooks);
  }
  // The song unlocks: the shop song at the current level, the other without a level.
  EXPECT_TRUE(SongManager::GetSongState(Song("Hot"))->has);
  EXPECT_EQ(SongManager::GetSongState(Song("Hot"))->ulLv, 2);
  EXPECT_TRUE(SongManager::GetSongState(Song("Beta"))->has);
  EXPECT_EQ(SongManager::GetSongState(Song("Beta"))->ulLv, -1);
  // The car ad gives the car to the running song, saved.
  EXPECT_EQ(HSave::LoadInt("DC_Alpha", -1, HSave::SaveType::eSongState), 2);
}

TEST_F(RewardTest, TheFirstCoinAdPaysTwelveHundredAndEveryLaterOneSixHundredAcrossLaunches) {
  const int start = HGameManager::GameCoin();
  Complete(AdType::GetCoin);
  EXPECT_EQ(HGameManager::GameCoin(), start + 1200);
  Complete(AdType::GetCoin);
  EXPECT_EQ(HGameManager::GameCoin(), start + 1800);
  EXPECT_EQ(TrackedNamed("advCoin_Success"),
            (Names{"{\"count\":1,\"unlockLevel\":2}", "{\"count\":2,\"unlockLevel\":2}"}));
  EXPECT_EQ(reward->seen, (Names{"CoinAdsSuccess", "OnRewardVideoPlayFinish:GetCoin",
                                 "CoinAdsSuccess", "OnRewardVideoPlayFinish:GetCoin"}));

  // The balance is read back from the save before the third ad. That this ad pays 600 and not 1200
  // shows that the number of coin ads was saved as well.
  RestartWorld();
  LoadSaves();
  HGameManager::set_GameCoin(HSave::LoadInt("GameCoin", 0, HSave::SaveType::eGameInfo));
  EXPECT_EQ(HGameManager::GameCoin(), start + 1800);
  Complete(AdType::GetCoin);
  EXPECT_EQ(HGameManager::GameCoin(), start + 2400);
  EXPECT_EQ(HSave::LoadInt("CoinAds", 0, HSave::SaveType::eGameInfo), 3);
}

TEST_F(RewardTest, ItemAdsAddTheirShareUntilOwnedAndTheOwningAdReentersTheSong) {
  struct Case {
    AdType type;
    int ads;  // ads to own item 1
    std::string update;
    std::function<int()> count;
    const char* defaultKey;
    const char* event;
  };
  const Case cases[] = {
      {AdType::UnlockSkin, 3, "HeroAdCountUpdate",
       [] { return HeroManager::GetHeroGuideRealCount(1); }, "DefaultCharacter",
       "advUnlock_Skin_Success"},
      {AdType::UnlockTrail, 2, "TrailAdCountUpdate",
       [] { return TrailManager::GetRealFragmentCount(1); }, "DefaultTrail",
       "advUnlock_Trail_Success"},
      {AdType::UnlockShopCar, 4, "CarAdCountUpdate",
       [] { return CarManager::GetRealFragmentCount(1); }, "DefaultCar", "advUnlock_Car_Success"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(AdTypeName(c.type));
    std::vector<int> counts;
    for (int i = 0; i < c.ads; ++i) {
      reward->seen.clear();
      hooks.clear();
      log->Clear();
      Complete(c.type, 1);
      NoteReentry();
      counts.push_back(c.count());
      // The last ad completes the item. It sends no count update, but leads back into the running
      // song.
      const bool owned = i == c.ads - 1;
      Names expected{"OnRewardVideoPlayFinish:" + AdTypeName(c.type)};
      if (!owned) expected.insert(expected.begin(), c.update);
      EXPECT_EQ(reward->seen, expected);
      EXPECT_EQ(hooks, owned ? Names{"play Alpha"} : Names{});
    }
    // One ad before the end the item must still be short of 100. The hero's count goes 34, 68,
    // 102, the trail's 50, 100 and the car's 26, 52, 78, 104.
    EXPECT_LT(counts[c.ads - 2], 100);
    EXPECT_GE(counts.back(), 100);
    // The ad that completes the item also makes it the saved default.
    EXPECT_EQ(HSave::LoadInt(c.defaultKey, -1, HSave::SaveType::eGameInfo), 1);
    EXPECT_EQ(TrackedNamed(c.event).back(), "{\"page\":\"Lobby\",\"item_id\":1}");
  }
  // The counts are in the save files.
  RestartWorld();
  LoadSaves();
  catalogs_test::StartCollection(*world);
  // Counts are kept as summed and not cut to 100: 3 x 34 = 102 for the hero and 4 x 26 = 104 for
  // the car.
  EXPECT_EQ(HeroManager::GetHeroGuideRealCount(1), 102);
  EXPECT_EQ(TrailManager::GetRealFragmentCount(1), 100);
  EXPECT_EQ(CarManager::GetRealFragmentCount(1), 104);
  EXPECT_EQ(HeroManager::GetHeroGuideRealCount(0), 100);  // open by default
}

TEST_F(RewardTest, AnItemAdWithoutAnItemIndexGrantsNothingButStillFinishes) {
  // The source holds a string where the item purposes take an int, so no index can be read from
  // it.
  Complete(AdType::UnlockSkin, std::string("not an index"));
  EXPECT_EQ(reward->seen, Names{"OnRewardVideoPlayFinish:UnlockSkin"});
  EXPECT_TRUE(log->Contains("reward UnlockSkin: no item index"));
  EXPECT_EQ(HeroManager::GetHeroGuideRealCount(1), 0);
}

}  // namespace
}  // namespace ads_test
