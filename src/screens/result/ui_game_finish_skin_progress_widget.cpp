/*
 * Shows progress toward a prize on the result screen and opens the prize window once the bar is
 * full. Opening the panel chooses between boss progress and hero progress and activates the widget
 * if either applies; activation then sets up the pictures and percentage and starts one fill
 * coroutine. The chosen mode travels in inBoss and toTarget, so the panel opening has to come
 * before the activation. The new count is stored before the bar moves, which makes the animation
 * display only.
 */
#include "screens/result/ui_game_finish_skin_progress_widget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/routine/waits.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "framework/data/h_save.h"
#include "progression/collection/character_switch_setting_v11.h"
#include "progression/collection/hero_manager.h"
#include "progression/scoring/scoreboard.h"
#include "progression/songs/song_manager.h"
#include "run/v11/game_core_v11.h"
#include "screens/result/ui_game_finish_screen.h"
#include "screens/result/ui_game_finish_skin_window_widget.h"
#include "ui/framework/view_base.h"

ENGINE_REGISTER(UI_GameFinish_SkinProgress01_Widget);

namespace {

void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// Fewer than this many gems: the boss levels still count toward the next one.
constexpr float kBossGems = 6;

bool BossProgressDue() {
  return SongManager::InBossLevel(Scoreboard::FinishLevel()) &&
         Scoreboard::GetBossGemCount() < kBossGems;
}

// The part of a gem count above its whole number: 2.75 gives 0.75 and 3.0 gives 0.
float Fraction(float value) { return value - std::floor(value); }

}  // namespace

void UI_GameFinish_SkinProgress01_Widget::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("hero01BG", hero01BG);
  v("hero01", hero01);
  v("progress", progress);
  v("newState", newState);
  v("lightState", lightState);
  v("showAnimator", showAnimator);
  v("bossIcon", bossIcon);
  v("_3d", _3d);
  v("_2d", _2d);
  v("time", time);
}

void UI_GameFinish_SkinProgress01_Widget::OnPanelOpen() {
  UIWidgetBase::OnPanelOpen();
  inBoss = false;
  SetShown(_3d.get(), false);
  SetShown(_2d.get(), true);
  H_UIFramework::ViewBase* view = parentView.get();
  if (!view) return;
  // Boss progress takes precedence and returns before toTarget is set, so the activation must test
  // inBoss before it looks at the hero.
  if (BossProgressDue()) {
    inBoss = true;
    view->ActiveWidget(kWidgetName);
    return;
  }
  auto* result = dynamic_cast<UI_GameFinishView*>(view);
  toTarget = UI_GameFinishView::RandomHeroOf(result ? result->finishedSong() : nullptr);
  addCount = 100;
  GameCore_V11* rules = GameCore_V11::Instance();
  // The widget stays inactive unless a hero was saved, the run's rules list it in GameInToTarget
  // and its count is still below 100.
  if (toTarget >= 0 && rules && rules->GameInToTarget.count(toTarget) &&
      HeroManager::GetHeroGuideRealCount(toTarget) <= 99)
    view->ActiveWidget(kWidgetName);
}

void UI_GameFinish_SkinProgress01_Widget::OnActiveWidget() {
  UIWidgetBase::OnActiveWidget();
  // A fill left from an earlier activation would write to the same image and label, so it ends
  // before a new one starts.
  StopCoroutine(fill_);
  if (inBoss)
    ShowBossProgress();
  else
    ShowHeroProgress();
}

// Splits the gem count in two: the whole part picks the picture and the fraction is where the bar
// starts. With 2.5 gems the picture is bossIcon[2], the fill 0.5 and the label 50%. A whole part
// outside bossIcon sets no sprite.
void UI_GameFinish_SkinProgress01_Widget::ShowBossProgress() {
  const float gems = Scoreboard::GetBossGemCount();
  const float from = Fraction(gems);
  Play("Base Layer.Idle");
  SetShown(newState.get(), false);
  SetShown(lightState.get(), false);
  const int whole = static_cast<int>(gems);
  SetPictures(whole >= 0 && whole < static_cast<int>(bossIcon.size()) ? bossIcon[whole].get()
                                                                      : nullptr);
  if (engine::Image* fill = hero01.get()) fill->set_fillAmount(from);
  SetShown(progress.get() ? progress->gameObject() : nullptr, true);
  SetPercent(std::clamp(static_cast<int>(from * 100), 0, 100));
  // The starting fraction is already taken above, and the raised count is saved before the gem
  // count is read again for the end of the fill.
  const int counted = HSave::LoadInt("BossLevelCount", 0, HSave::SaveType::eGameInfo);
  HSave::SaveInt("BossLevelCount", counted + 1, HSave::SaveType::eGameInfo);
  HSave::Save(HSave::SaveType::eGameInfo);
  const float after = Fraction(Scoreboard::GetBossGemCount());
  // A fraction of 0 after the level means a gem was just completed. Going from 2.5 to 3.0 would
  // otherwise run the bar back to empty; an end of 1 fills it and also lets Fill call Complete.
  fill_ = StartCoroutine(Fill(from, after == 0 ? 1.0f : after, false, 0));
}

void UI_GameFinish_SkinProgress01_Widget::ShowHeroProgress() {
  Play("Base Layer.Idle");
  if (toTarget < 0) return;
  const int fragments = HeroManager::GetHeroGuideRealCount(toTarget);
  if (fragments > 99) return;
  SetShown(newState.get(), false);
  SetShown(lightState.get(), false);
  const CharacterSwitchSettingV11* heroes = CharacterSwitchSettingV11::Instance();
  SetPictures(heroes ? heroes->GetHeroIcon(toTarget) : nullptr);
  if (engine::Image* fill = hero01.get())
    fill->set_fillAmount(static_cast<float>(fragments) / 100.0f);
  SetShown(progress.get() ? progress->gameObject() : nullptr, true);
  SetPercent(fragments);
  // The fragments are credited here, after the old count was read, so the bar starts from the old
  // value and an interrupted fill does not undo the credit.
  HeroManager::AddCount(toTarget, addCount);
  fill_ = StartCoroutine(Fill(static_cast<float>(fragments) / 100.0f, 1.0f, true, fragments));
}

void UI_GameFinish_SkinProgress01_Widget::SetPictures(engine::Sprite* sprite) {
  for (engine::Image* image : {hero01BG.get(), hero01.get()})
    if (image) image->set_sprite(sprite);
}

void UI_GameFinish_SkinProgress01_Widget::SetPercent(int percent) {
  if (engine::Text* label = progress.get()) label->set_text(std::to_string(percent) + "%");
}

void UI_GameFinish_SkinProgress01_Widget::Play(const char* state) {
  if (engine::Animator* animator = showAnimator.get()) animator->Play(state);
}

// Hero mode works from fragments and clamps the sum: from 30, halfway through the time gives 80%,
// and from 70% of the time on it stays at 100%. Boss mode interpolates between from and to
// instead.
engine::Routine UI_GameFinish_SkinProgress01_Widget::Fill(float from, float to, bool hero,
                                                          int fragments) {
  float elapsed = 0;
  while (true) {
    // A time of zero or less goes straight to the end value, with no division and no wait.
    const float a = time > 0 ? std::clamp(elapsed / time, 0.0f, 1.0f) : 1.0f;
    float value = 0;
    int percent = 0;
    if (hero) {
      const float count = a * 100 + static_cast<float>(fragments);
      value = std::clamp(count / 100.0f, 0.0f, 1.0f);
      percent = std::clamp(static_cast<int>(count), 0, 100);
    } else {
      value = from + (to - from) * a;
      percent = static_cast<int>(value * 100);
    }
    if (engine::Image* fill = hero01.get()) fill->set_fillAmount(value);
    SetPercent(percent);
    // The test follows the drawing, so the end value is on screen before the loop ends.
    if (a >= 1) break;
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
  }
  // A hero fill is always a full one; a boss fill that stops short of a whole gem leaves the bar
  // standing and opens no window.
  if (hero || to >= 1) Complete();
}

void UI_GameFinish_SkinProgress01_Widget::Complete() {
  SetShown(progress.get() ? progress->gameObject() : nullptr, false);
  SetShown(lightState.get(), true);
  SetShown(newState.get(), true);
  Play("Base Layer.Show");
  if (H_UIFramework::ViewBase* view = parentView.get())
    view->ActiveWidget(UI_GameFinish_SkinWindowWidget::kWidgetName);
  // Only a boss prize swaps the flat picture for the _3d object; OnPanelOpen sets them back for
  // the next result.
  if (inBoss) {
    SetShown(_2d.get(), false);
    SetShown(_3d.get(), true);
  }
}
