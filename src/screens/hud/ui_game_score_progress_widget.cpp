/*
 * Fills a song progress bar and places and lights its three cups. While the run plays, Update sets
 * the fill, repositions the cups and compares the scoreboard's cup count with lastStar, the count
 * already lit. LightCups raises lastStar, and OnGameInit clears it with the cups at each GameStart
 * notification and on deactivation.
 */
#include "screens/hud/ui_game_score_progress_widget.h"

#include "progression/scoring/scoreboard.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"

ENGINE_REGISTER(UI_GameScore_ProgressWidget);
NHANDLE_REGISTER(UI_GameScore_ProgressWidget);

namespace {
// Song time over the song's length; 0 while the length is unknown.
float SongShare(const GameCore& core) {
  return core.endTime > 0 ? core.GetTrackTime() / core.endTime : 0.0f;
}
}  // namespace

void UI_GameScore_ProgressWidget::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("progress", progress);
  v("star01", star01);
  v("star02", star02);
  v("star03", star03);
  v("star01Anim", star01Anim);
  v("star02Anim", star02Anim);
  v("star03Anim", star03Anim);
  v("progressBg", progressBg);
  v("cup1Rect", cup1Rect);
  v("cup2Rect", cup2Rect);
  v("cup3Rect", cup3Rect);
}

void UI_GameScore_ProgressWidget::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("GameStart", &UI_GameScore_ProgressWidget::OnGameInit);
}

void UI_GameScore_ProgressWidget::Update() {
  if (!isActive) return;
  GameCore* core = GameCore::Instance();
  if (!core || core->playState() != PlayState::ePlaying) return;
  if (engine::Image* bar = progress.get()) bar->set_fillAmount(SongShare(*core));
  // Placed again every frame, so a new song or a changed bar width is picked up without an event.
  PlaceCups();
  const int cups = Scoreboard::GetCupCount(core->currentAuidoItem());
  // Only a rise does anything, so each cup's animation plays once per run.
  if (cups > lastStar) LightCups(cups);
}

void UI_GameScore_ProgressWidget::PlaceCups() {
  HGameManager* manager = HGameManager::Instance();
  GameCore* core = manager ? manager->core.get() : nullptr;
  // With no core the null pointer becomes a temporary, which the const reference keeps alive to
  // the end of the method.
  const SongManager::SongItemPtr& song = core ? core->currentAuidoItem() : nullptr;
  if (!song || !progressBg) return;
  const CommonSongCoinSetting& setting = SongManager::GetCoinSetting(*song);
  // The loop reads three nodes; with fewer, the cups stay where they are.
  if (setting.cupNode.size() < 3) return;
  const float width = progressBg->rect().width;
  engine::RectTransform* cups[] = {cup1Rect.get(), cup2Rect.get(), cup3Rect.get()};
  for (int i = 0; i < 3; ++i) {
    if (!cups[i]) continue;
    engine::Vector2 at = cups[i]->anchoredPosition();
    // A width of 400, a node of 0.5 and a softMax of 0.8 put the cup at x = 160; y is kept.
    at.x = width * setting.cupNode[static_cast<size_t>(i)] * setting.softMax;
    cups[i]->set_anchoredPosition(at);
  }
}

void UI_GameScore_ProgressWidget::LightCups(int count) {
  ImageSpriteSwitch* stars[] = {star01.get(), star02.get(), star03.get()};
  engine::Animation* anims[] = {star01Anim.get(), star02Anim.get(), star03Anim.get()};
  // With one cup lit and a count of 3, this lights cups 2 and 3. The limit of 3 keeps a larger
  // count inside the arrays.
  for (int cup = lastStar + 1; cup <= count && cup <= 3; ++cup) {
    const size_t i = static_cast<size_t>(cup - 1);
    if (stars[i]) stars[i]->SetIndex(1);
    if (anims[i]) {
      // Stopped first so that the animation plays from its beginning.
      anims[i]->Stop();
      anims[i]->Play("ShowLight");
    }
  }
  lastStar = count;
}

void UI_GameScore_ProgressWidget::OnGameInit() {
  lastStar = 0;
  for (ImageSpriteSwitch* star : {star01.get(), star02.get(), star03.get()})
    if (star) star->SetIndex(0);
}

void UI_GameScore_ProgressWidget::OnDeactivateWidget() {
  UIWidgetBase::OnDeactivateWidget();
  OnGameInit();
  if (engine::Image* bar = progress.get()) bar->set_fillAmount(0);
}
