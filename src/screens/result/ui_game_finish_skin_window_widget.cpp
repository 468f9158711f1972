/*
 * Presents the prize once a progress bar has been completed. Each activation decides afresh
 * between a boss gem and a hero: the gem runs a timed presentation that holds Next back, the hero
 * only sets an icon. That decision is kept in bossCase_, which Next reads to know whether there is
 * a hero to apply before it closes the window.
 */
#include "screens/result/ui_game_finish_skin_window_widget.h"

#include "engine/routine/waits.h"
#include "engine/scene/game_object.h"
#include "framework/tasks/game_tools.h"
#include "progression/collection/character_switch_setting_v11.h"
#include "progression/collection/hero_manager.h"
#include "progression/scoring/scoreboard.h"
#include "progression/songs/song_manager.h"
#include "screens/result/ui_game_finish_screen.h"
#include "ui/controls/button_click.h"

ENGINE_REGISTER(UI_GameFinish_SkinWindowWidget);

namespace {
void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

void UI_GameFinish_SkinWindowWidget::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("Icon", Icon);
  v("nextButton", nextButton);
  v("_2d", _2d);
  v("_3d", _3d);
}

void UI_GameFinish_SkinWindowWidget::RegisterMethods(engine::MethodTable& t) {
  t.Add("ButtonC", &UI_GameFinish_SkinWindowWidget::ButtonC);
}

engine::Routine UI_GameFinish_SkinWindowWidget::Init(H_UIFramework::ViewBase* owner) {
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = UIWidgetBase::Init(owner);
  co_await std::move(base);
  // The result is null if the owner is another kind of view, so later uses of view check it.
  view = dynamic_cast<UI_GameFinishView*>(owner);
  ui_buttons::AddClick(nextButton.get(),
                       H_Action<>(this, &UI_GameFinish_SkinWindowWidget::OnNextButtonClick));
}

void UI_GameFinish_SkinWindowWidget::OnActiveWidget() {
  UIWidgetBase::OnActiveWidget();
  // The progress widget saves the boss level before it opens this window. A gem count of exactly 6
  // therefore still counts as a boss case here, while new boss progress starts only below 6.
  bossCase_ =
      SongManager::InBossLevel(Scoreboard::FinishLevel()) && Scoreboard::GetBossGemCount() <= 6;
  if (bossCase_) {
    // Returns with toTarget unchanged from an earlier activation, which is why Next tests
    // bossCase_ first.
    ButtonC();
    return;
  }
  UI_GameFinishView* result = view.get();
  toTarget = UI_GameFinishView::RandomHeroOf(result ? result->finishedSong() : nullptr);
  const CharacterSwitchSettingV11* heroes = CharacterSwitchSettingV11::Instance();
  if (engine::Image* image = Icon.get())
    image->set_sprite(heroes ? heroes->GetHeroIcon(toTarget) : nullptr);
  SetShown(_2d.get(), true);
  SetShown(_3d.get(), false);
}

void UI_GameFinish_SkinWindowWidget::ButtonC() {
  // Ends a presentation still running, so that its timer cannot show Next before the replay's own
  // hold is over.
  StopCoroutine(presentation_);
  presentation_ = StartCoroutine(BossPresentation());
}

engine::Routine UI_GameFinish_SkinWindowWidget::BossPresentation() {
  SetNextShown(false);
  SetShown(_3d.get(), true);
  SetShown(_2d.get(), false);
  const engine::WaitForSeconds hold(kBossPresentation);
  co_await hold;
  SetNextShown(true);
}

void UI_GameFinish_SkinWindowWidget::SetNextShown(bool shown) {
  if (engine::Button* button = nextButton.get()) SetShown(button->gameObject(), shown);
}

// Closes the window in both cases, but applies a skin only for a hero; a toTarget of -1 means none
// was saved.
void UI_GameFinish_SkinWindowWidget::OnNextButtonClick() {
  // A boss window presents a gem: it has no hero of its own to apply.
  if (!bossCase_ && toTarget >= 0) HeroManager::ApplySkin(toTarget, "GameFinish");
  if (UI_GameFinishView* result = view.get()) result->DeactivateWidget(kWidgetName);
}
