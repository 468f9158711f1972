#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/bus/gate.h"
#include "framework/bus/msg_manager.h"
#include "progression/collection/catalog_fixture.h"
#include "progression/songs/song_catalogue_fixture.h"
#include "run/core/game_core.h"
#include "services/ads/ad_type.h"
#include "services/ads/ads_init.h"

namespace ads_test {

using json = nlohmann::ordered_json;
using songs_test::Names;

// Records the reward notifications: "name", or for "OnRewardVideoPlayFinish"
// "OnRewardVideoPlayFinish:<purpose>" with the source kept in `sources`.
class RewardProbe : public MVC::Entrance::ViewMediator {
 public:
  RewardProbe() : ViewMediator(0x5EA0) {}
  std::vector<uint32_t> ListReferNotification() override {
    std::vector<uint32_t> ids;
    for (const char* name : {"UnlockSong_OType2", "CoinAdsSuccess", "Revive_Skip",
                             "HeroAdCountUpdate", "TrailAdCountUpdate", "CarAdCountUpdate",
                             "SCardAdFinish", "LuckDrawAdFinish", "OnRewardVideoPlayFinish"})
      ids.push_back(MsgManager::GetMsg(name));
    return ids;
  }
  void HandleNotification(uint32_t id) override { seen.push_back(songs_test::BusProbe::Name(id)); }
  void HandleNotification(const std::shared_ptr<MVC::Interfaces::INotification>& n) override {
    std::string line = songs_test::BusProbe::Name(n->NotifyId());
    const auto& parameter = n->Parameter();
    if (parameter && parameter->size() == 2) {
      if (auto* type = std::any_cast<AdType>(&parameter->front())) line += ":" + AdTypeName(*type);
      sources.push_back(parameter->back());
    }
    seen.push_back(line);
  }
  std::vector<std::string> seen;
  std::vector<std::any> sources;
};

// Saves, analytics, the song catalogue ("Alpha" owned, "Beta" and the shop song "Hot" locked), the
// item catalogs and a run core playing "Alpha". What the dispatch asks of the game flow and the
// score board is noted in `hooks`.
class RewardTest : public songs_test::SongCatalogueTest {
 protected:
  void SetUp() override {
    SongCatalogueTest::SetUp();
    Catalogue(2, json::array({songs_test::Row("Alpha", {{"needUnlock", false}}),
                              songs_test::Row("Beta"), songs_test::Row("Hot")}));
    Tracks({"Alpha", "Beta"}, {"Hot"});
    Write("Setting/CharacterSwitchV11.asset", Items("CharacterSwitchSettingV11", 3));
    Write("Setting/TrailSetting.asset", Items("TrailSetting", 2));
    Write("Setting/CarSetting.asset", Items("CarSetting", 4));
    Start();
    catalogs_test::StartCollection(*world);
    reward = std::make_shared<RewardProbe>();
    MVC::Entrance::Gate::Instance().RegisterMediator(reward);
    core = engine::GameObject::New("GameCore")->AddComponent<GameCore>();
    core->StartCoroutine(core->Init_GameCore());
    core->SetCurrentAudioItem("Alpha");
    SongManager::set_currentPage("Lobby");
    HGameManager::set_currentLevel(2);
    testing_support::ClearTracked();
  }

  // A catalog with item 0 open by default and item 1 taking `adCount` ads.
  static std::string Items(const char* type, int adCount) {
    return json{
        {"type", type},
        {"settingItems", json::array({{{"index", 0}, {"defaultOpen", true}},
                                      {{"index", 1}, {"unloclItem", {{"adCount", adCount}}}}})}}
        .dump();
  }

  void Complete(AdType type, std::any source = {}) {
    AdsInit::adType() = type;
    AdsInit::mFromSource() = std::move(source);
    AdsInit::OnRewardPlayFinsish();
  }

  // The game flow's re-entry into the running song (its download step asks for "Alpha") as
  // "play Alpha", and an ad revive as "revive ad".
  void NoteReentry() {
    Frames(4);
    if (log->Contains("TryDownloadSong: \"Alpha\"")) hooks.push_back("play Alpha");
    // The score board's revive counts an ad revive.
    const int adRevives = engine::PlayerPrefs::GetInt("total_revive_adv", 0);
    if (adRevives != adRevivesSeen) hooks.push_back("revive ad");
    adRevivesSeen = adRevives;
  }

  static Names TrackedNamed(const std::string& name) {
    Names out;
    for (const testing_support::TrackedRecord& r : testing_support::TrackedEventsOwnProperties())
      if (r.name == name) out.push_back(r.properties.dump());
    return out;
  }

  std::shared_ptr<RewardProbe> reward;
  GameCore* core = nullptr;
  Names hooks;
  int adRevivesSeen = 0;
};

}  // namespace ads_test
