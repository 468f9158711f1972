/*
 * Keeps the score, combo and coins of a run and works out the multipliers behind each gain. The
 * state sits in one per-world struct behind Statics(), which the accessors expose by reference.
 * Init supplies the sorted combo table and OnGameInit resets the run; after that ScoreChange
 * raises the combo, rates the hit, adds the gain and informs the UI by messages.
 */
#include "progression/scoring/scoreboard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "framework/data/h_save.h"
#include "progression/collection/buff_manager.h"
#include "progression/scoring/saturating.h"
#include "progression/scoring/scoreboard_state.h"
#include "progression/songs/song_item_group.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "run/core/point_instance.h"
#include "run/core/point_setting.h"
#include "run/player/move_player.h"
#include "ui/framework/ui_helper.h"

using scoring_detail::SaturatingAdd;
using scoring_detail::SaturatingMultiply;
using scoring_detail::Statics;

namespace {

// The combo that a run starts from and drops back to after a break; the cast cuts off any
// fraction.
int ComboBuff() { return static_cast<int>(BuffManager::GetBuffValue(ValueAddType::eCombo)); }

// The lateral distance between the point and the player; 0 when either is gone.
float LateralDistance(PointInstance* point) {
  MovePlayer* player = MovePlayer::Instance();
  if (!point || !point->transform || !player) return 0;
  return std::fabs(point->transform->position().x - player->transform()->position().x);
}

// The score factor of one accuracy tier and the UI message that announces it.
struct Accuracy {
  float multiple;
  const char* status;
};

Accuracy AccuracyOf(PointInstance* point) {
  // Without a catalogue the class defaults stand in.
  const SongItemGroup* group = SongManager::SongItemGroup();
  const float m1 = group ? group->accuracyMultiple_01 : 1.1f;
  const float m2 = group ? group->accuracyMultiple_02 : 1.2f;
  const float m3 = group ? group->accuracyMultiple_03 : 1.4f;
  PointSettingItem* item = nullptr;
  if (point)
    if (PointSetting* setting = PointSetting::Instance()) item = setting->GetItem(point->type);
  // A named local, because row may refer to it until the function returns.
  const PointSettingItem defaultItem;
  const PointSettingItem& row = item ? *item : defaultItem;
  const float d = LateralDistance(point);
  // The nearest tier is tested first and both limits are inclusive. With offsets 0.2 and 0.5, a
  // distance of 0.2 gives m3, 0.4 gives m2 and 0.6 gives m1.
  if (d <= row.offset1) return {m3, "ScoreStatus3"};
  if (d <= row.offset2) return {m2, "ScoreStatus2"};
  return {m1, "ScoreStatus1"};
}

}  // namespace

float& Scoreboard::score() { return Statics().score; }
int& Scoreboard::combo() { return Statics().combo; }
int& Scoreboard::maxCombo() { return Statics().maxCombo; }
int& Scoreboard::gameinCoin() { return Statics().gameinCoin; }
std::optional<std::vector<ValueMultiple>>& Scoreboard::comboMultiples() {
  return Statics().comboMultiples;
}
bool& Scoreboard::breakGame() { return Statics().breakGame; }
Scoreboard::SongItemPtr& Scoreboard::waitHandleSongItem() { return Statics().waitHandleSongItem; }
int& Scoreboard::FinishLevel() { return Statics().FinishLevel; }
bool& Scoreboard::newBestScore() { return Statics().newBestScore; }
float& Scoreboard::ReviveTimer() { return Statics().ReviveTimer; }
bool& Scoreboard::revived() { return Statics().revived; }

void Scoreboard::Init() {
  const SongItemGroup* group = SongManager::SongItemGroup();
  if (!group) return;
  std::vector<ValueMultiple> table = group->comboMultiple;
  // GetComboMultiple relies on ascending order. The stable sort keeps rows of equal value in
  // catalogue order, so the later of them wins there.
  std::stable_sort(table.begin(), table.end(), [](const ValueMultiple& a, const ValueMultiple& b) {
    return a.value < b.value;
  });
  Statics().comboMultiples = std::move(table);
}

void Scoreboard::OnGameInit() {
  auto& s = Statics();
  s.score = 0;
  s.combo = ComboBuff();
  // The starting combo counts towards the maximum: a buff of 10 starts both at 10.
  s.maxCombo = s.combo;
  s.newBestScore = false;
  s.gameinCoin = 0;
}

void Scoreboard::ScoreChange(float score, PointInstance* point) {
  auto& s = Statics();
  // The combo goes up first, so this point is already scored with the new combo.
  s.combo = SaturatingAdd(s.combo, 1);
  if (s.combo > s.maxCombo) s.maxCombo = s.combo;
  const Accuracy accuracy = AccuracyOf(point);
  UIHelper::SendMVCMsg(accuracy.status);
  const float gain =
      SaturatingMultiply(accuracy.multiple, SaturatingMultiply(GetComboMultiple(s.combo), score));
  // The buff is a percentage added on top of the gain. A score of 10 with combo multiple 2 and
  // accuracy 1.4 gains 28; a buff of 50 adds 14, so the total rises by 42.
  const float buff = BuffManager::GetBuffValue(ValueAddType::eScore);
  s.score = SaturatingAdd(s.score, SaturatingAdd(gain, SaturatingMultiply(gain, buff / 100)));
  UIHelper::SendMVCMsg("OnGameComboUpdate");
  // Carries the gain without the buff, 28 in the example above.
  UIHelper::SendMVCMsg("OnGameScoreUpdate", gain);
}

void Scoreboard::CoinChange(int coin) {
  Statics().gameinCoin = SaturatingAdd(Statics().gameinCoin, coin);
  UIHelper::SendMVCMsg("OnGameInCoinUpdate");
}

void Scoreboard::SetCoin(int coin) {
  Statics().gameinCoin = coin;
  UIHelper::SendMVCMsg("OnGameInCoinUpdate");
}

// Only the running combo falls back; maxCombo keeps the best reached.
void Scoreboard::ComboBreak() {
  Statics().combo = ComboBuff();
  UIHelper::SendMVCMsg("OnGameComboBreak");
}

float Scoreboard::GetComboMultiple(int combo) {
  const auto& table = Statics().comboMultiples;
  if (!table) return 1;
  float multiple = 1;
  // The comparison is strict and later matches replace earlier ones. With rows 10 to 1.5 and 20 to
  // 2, combo 10 gives 1, 11 gives 1.5 and 21 gives 2.
  for (const ValueMultiple& row : *table)
    if (row.value < static_cast<float>(combo)) multiple = row.Multiple;
  return multiple;
}

int Scoreboard::GetCupCount(const SongItemPtr& song) {
  if (!song) return 0;
  const CommonSongCoinSetting& setting = SongManager::GetCoinSetting(*song);
  GameCore* core = GameCore::Instance();
  if (setting.cupNode.empty() || !core) return 0;
  const float t = core->GetTrackTime();
  const float end = core->endTime;
  int count = 0;
  for (float node : setting.cupNode) {
    // Each node is a share of end * softMax. With end 100, softMax 0.9 and nodes 0.3, 0.6 and 1,
    // the limits are 27, 54 and 90, so time 60 earns 2. The first node not reached ends the count,
    // even if a later one is smaller.
    if (!(t >= end * setting.softMax * node)) break;
    ++count;
  }
  return count;
}

float Scoreboard::GetBossGemCount() {
  const int k = HSave::LoadInt("BossLevelCount", 0, HSave::SaveType::eGameInfo);
  // Half a gem per counted boss level up to 12, which gives 6; from 13 on it stays at 7.
  return k < 13 ? static_cast<float>(k) * 0.5f : 7.0f;
}
