#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/core/object.h"
#include "framework/core/world_local.h"
#include "progression/collection/gift_setting.h"

// The current version's run rules. This first version holds what the score board reads and
// sets: the per-level super-gate keys, the heroes met at super gates in this run and the lobby
// prompt flags. No rules object exists yet, so Instance is null; the rules replace it.
class GameCore_V11 {
  struct ShopEntry {
    int enterType = 0;
  };
  struct Defaults {
    int defauleIndex = -1;
  };

 public:
  static GameCore_V11* Instance() { return nullptr; }

  // Lobby prompt flags: raised by the score board when a level is reached, cleared by the lobby.
  struct PromptFlags {
    bool showBossInfo = false;
    bool showMusicShop = false;
    bool showHeroAltas = false;
    bool showHeroAltas_Trail = false;
    bool showHeroAltas_Car = false;
    bool activeInAppReview = false;
  };
  static PromptFlags& Prompts() { return framework::WorldLocal<PromptFlags>(); }

  // The music shop's open parameter at its last show (1 lobby button, 2 track list, 3 lobby
  // prompt); its analytics and the shop-song ad reward report it.
  static int& MusicShopEnterType() { return framework::WorldLocal<ShopEntry>().enterType; }

  // The hero in use: "DefaultCharacter" (a negative value counts as 0), also kept in
  // defauleIndex.
  static int GetDefauleIndex();
  // The default character id as last read; -1 until then.
  static int& defauleIndex() { return framework::WorldLocal<Defaults>().defauleIndex; }
  // The trail in use: "DefaultTrail", -1 for none.
  static int GetDefaultTrailId();

  std::map<int, std::string> superSongRandomKeyDic;  // level to save key
  std::set<int> GameInSuperToTarget;                 // hero ids of super gates met this run
  std::map<int, std::string> songRandomKeyDic;       // level to the random gate's save key
  std::set<int> GameInToTarget;                      // hero ids of random gates met this run
  int GameCoin = 0;                      // coins collected toward the hot state in this run
  engine::Ref<GiftSetting> giftSetting;  // the daily gifts, loaded by the rules' start-up
};
