/*
 * Shows how far the player has got through three bosses, worked out from the saved BossLevelCount.
 * Init resolves the lobby's view ID and wires the close button, so it has to run before the first
 * show. Showing the popup puts the lobby away if it was up and notes that in showing_Lobby; hiding
 * it brings the lobby back only in that case.
 */
#include "screens/lobby/ui_boss_level_info_view.h"

#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "screens/lobby/ui_game_lobby_view.h"
#include "ui/controls/button_click.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/view_id.h"

ENGINE_REGISTER(UI_BossLevelInfoManager);
ENGINE_REGISTER(UI_BossLevelInfoView);

void UI_BossLevelInfoView::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("CloseButton", CloseButton);
  v("Boss1Image", Boss1Image);
  v("Boss1WantedObject", Boss1WantedObject);
  v("Boss1CheckObject", Boss1CheckObject);
  v("Boss2Image", Boss2Image);
  v("Boss2WantedObject", Boss2WantedObject);
  v("Boss2CheckObject", Boss2CheckObject);
  v("Boss3Image", Boss3Image);
  v("Boss3WantedObject", Boss3WantedObject);
  v("Boss3CheckObject", Boss3CheckObject);
}

engine::Routine UI_BossLevelInfoView::Init(H_UIFramework::IViewManager* managerBase,
                                           uint32_t viewID) {
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = ViewBase::Init(managerBase, viewID);
  co_await std::move(base);
  lobbyID = ViewID::GetViewID(UI_GameLobbyManager::kViewName);
  ui_buttons::AddClick(CloseButton.get(),
                       H_Action<>(this, &UI_BossLevelInfoView::OnCloseButtonClick));
}

void UI_BossLevelInfoView::CallShowView(int param) {
  ViewBase::CallShowView(param);
  // The state is taken before the lobby is deactivated, because CallHideView relies on it later.
  showing_Lobby = UIHelper::IsShow(lobbyID);
  if (showing_Lobby) UIHelper::DeActive(lobbyID, 0);
  ShowBosses(HSave::LoadInt("BossLevelCount", 0, HSave::SaveType::eGameInfo));
}

void UI_BossLevelInfoView::ShowBosses(int c) {
  const struct {
    engine::Image* portrait;
    engine::GameObject* wanted;
    engine::GameObject* beaten;
  } bosses[] = {{Boss1Image.get(), Boss1WantedObject.get(), Boss1CheckObject.get()},
                {Boss2Image.get(), Boss2WantedObject.get(), Boss2CheckObject.get()},
                {Boss3Image.get(), Boss3WantedObject.get(), Boss3CheckObject.get()}};
  // Each boss spans two counts: boss n is lit from 2n-1 and beaten from 2n. With c = 3, boss 1 is
  // lit and beaten, boss 2 is lit but still wanted, and boss 3 is black and wanted. The last two
  // conditions are opposites for whole numbers, so a boss shows either the wanted or the beaten
  // mark.
  for (int n = 1; n <= 3; ++n) {
    const auto& boss = bosses[n - 1];
    if (boss.portrait)
      boss.portrait->set_color(c > 2 * n - 2 ? engine::Color::white() : engine::Color::black());
    if (boss.beaten) boss.beaten->SetActive(c > 2 * n - 1);
    if (boss.wanted) boss.wanted->SetActive(c < 2 * n);
  }
}

void UI_BossLevelInfoView::CallHideView() {
  ViewBase::CallHideView();
  if (showing_Lobby) UIHelper::Active(lobbyID, 0);
}

void UI_BossLevelInfoView::OnCloseButtonClick() {
  UIHelper::HideView(UI_BossLevelInfoManager::kViewName, true);
}
