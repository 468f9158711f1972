// GameCore_V11: the target heroes of the chart's gates, drawn once per song and kept.
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "framework/data/h_save.h"
#include "progression/collection/hero_manager.h"
#include "run/core/boom_event_key.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "run/v11/game_core_v11.h"
#include "run/v11/game_setting_v11.h"

namespace {
// Compared with the pointType of the chart rows; these three types get their hero from TargetGate.
constexpr int kGateNotOwned = 50;
constexpr int kGateOwned = 51;
constexpr int kSuperGateNotOwned = 52;
constexpr int kDeferred = -2;  // an owned hero drawn once every other gate has its hero
constexpr HSave::SaveType kRecord = HSave::SaveType::eSongRandomState;

// The running song's save key of a gate kind: the level's key for a song of the track list,
// else the prefix and the song's name.
std::string GateKey(const std::map<int, std::string>& levelKeys, const char* songPrefix) {
  const GameCore* core = GameCore::Instance();
  const SongItem* song = core ? core->currentAuidoItem().get() : nullptr;
  // Both throws in this function end in the catch of OnPointReaded, which gives the row hero 0 and
  // goes on with the next one.
  if (!song) throw std::runtime_error("no running song");
  // For a super gate, a song outside the track list with the disName Foo gets "SR_Foo", while a
  // track-list song at level 3 gets "SRL_3".
  if (!song->inTrackList) return songPrefix + song->disName;
  const int level = HGameManager::currentLevel();
  auto it = levelKeys.find(level);
  if (it == levelKeys.end())
    throw std::out_of_range("no gate key for level " + std::to_string(level));
  return it->second;
}

// The hero saved under the key, else a new draw, saved at once.
template <class Draw>
int KeptHero(const std::string& key, Draw draw) {
  int hero = 0;
  // The draw runs only while the key is absent, so replaying a song gives the same hero. Gates of
  // one kind in a chart also build the same key, so the later ones reuse the hero drawn for the
  // first.
  if (HSave::KeyExists(key, kRecord)) {
    hero = HSave::LoadInt(key, 0, kRecord);
  } else {
    hero = draw();
    HSave::SaveInt(key, hero, kRecord);
  }
  HSave::Save(kRecord);
  return hero;
}
}  // namespace

// Replaces the target read from the chart in V11_ToTarget with the hero the gate leads to; the
// chart's value serves only as input to the draw. GateKey can throw before the row is changed, so
// callers must be ready to catch.
void GameCore_V11::TargetGate(Point& row, int defaultHero) {
  switch (row.pointType) {
    case kSuperGateNotOwned: {
      const int target = row.V11_ToTarget;
      int hero = KeptHero(GateKey(superSongRandomKeyDic, "SR_"),
                          [target] { return HeroManager::GetSuperNotHasRamdom(target); });
      // A kept draw can equal the default hero, for instance once the player has chosen that hero.
      // It is then replaced for this read only, by a SuperRamdomHas pick when SuperHasCount is
      // above 1 and else by 0; the save still holds the first draw.
      if (hero == defaultHero)
        hero = HeroManager::SuperHasCount() > 1 ? HeroManager::SuperRamdomHas(hero) : 0;
      row.V11_ToTarget = hero;
      HeroManager::hasGroup().insert(hero);
      break;
    }
    case kGateOwned: {
      // Unlike the other two kinds, this draw is not saved, so it is made anew at each chart read.
      // A deferred row is remembered by address, so the points vector must not reallocate before
      // the last loop of OnPointReaded has run.
      const int hero = HeroManager::GetHasRamdom(row.V11_ToTarget);
      if (hero == kDeferred)
        hasRamdomPoint.push_back(&row);
      else
        row.V11_ToTarget = hero;
      break;
    }
    case kGateNotOwned: {
      const int target = row.V11_ToTarget;
      int hero = KeptHero(GateKey(songRandomKeyDic, "Ramdom_"),
                          [target] { return HeroManager::GetNotHasRamdom(target); });
      // No substitute is drawn here: a clash with the default hero gives 0, and the saved draw
      // stays.
      if (hero == defaultHero) hero = 0;
      row.V11_ToTarget = hero;
      HeroManager::hasGroup().insert(hero);
      break;
    }
    default:
      break;
  }
}

// Works in two passes. The first parses the "To" keys and settles the gates, and the second draws
// the heroes of the deferred rows. What the previous chart left is cleared beforehand, and the
// default hero joins the group before the first draw.
void GameCore_V11::OnPointReaded(std::vector<Point>& points) {
  HeroManager::OnPointReaded();
  GameInSuperToTarget.clear();
  GameInToTarget.clear();
  HeroManager::hasGroup().clear();
  currentItemCharacter.clear();
  const int defaultHero = GetDefauleIndex();
  HeroManager::hasGroup().insert(defaultHero);
  hasRamdomPoint.clear();

  for (Point& row : points) {
    // Discarded rows are skipped before the gate step, so they neither draw a hero nor save one.
    if (row.discard) continue;
    const std::string_view key = row.boomEventKey;
    const bool toKey = key.starts_with("To");
    if (toKey) {
      row.V11_ToTarget = BoomEventKey::IntPart(key, 1, 0);
      // Part 2 counts as the animation index only when a part 3 follows it; a key that ends at
      // part 2 gets 0.
      row.V11_AnimIndex = BoomEventKey::PartAt(key, 3) ? BoomEventKey::IntPart(key, 2, 0) : 0;
    }
    const bool gate = row.pointType == kGateNotOwned || row.pointType == kGateOwned ||
                      row.pointType == kSuperGateNotOwned;
    if (gate) {
      // Caught per row, so one gate without a key does not stop the rest of the chart from being
      // read.
      try {
        TargetGate(row, defaultHero);
      } catch (const std::exception& error) {
        row.V11_ToTarget = 0;
        engine::Log::Error(std::string("Error:") + error.what());
      }
    } else if (toKey && row.V11_ToTarget == -1) {
      // Outside the gates, a target of -1 is filled with hero1_ID from the current level's guide
      // row; without the settings or the row it becomes 0.
      const GameSetting_V11* setting = GameSetting_V11::Instance();
      const HeroFieldGuideItem* guide =
          setting ? setting->GetHeroGuideItem(HGameManager::currentLevel()) : nullptr;
      if (guide) {
        row.V11_ToTarget = guide->hero1_ID;
      } else {
        engine::Log::Error("GameCore_V11: no hero field guide row for level " +
                           std::to_string(HGameManager::currentLevel()));
        row.V11_ToTarget = 0;
      }
    }
    currentItemCharacter.insert(row.V11_ToTarget);
  }

  for (Point* row : hasRamdomPoint) {
    const int drawn = HeroManager::RamdomHas();
    // With a default hero of 4, a draw of -1 gives 4, a draw of -2 gives 0, and a draw of 7 stays
    // 7.
    row->V11_ToTarget = drawn == -1 ? defaultHero : drawn < 0 ? 0 : drawn;
    // Added inside the loop, so the group already holds this hero when the next deferred row is
    // drawn.
    HeroManager::hasGroup().insert(row->V11_ToTarget);
  }
  // The player's rig readies the run's heroes once it is part of the game.
  currentItemCharacter.insert(defaultHero);
}
