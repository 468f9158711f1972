/*
 * Opens and hides the HP bar view and serves its add message. AddHpBar parses the notification,
 * looks up the named widget and hands the target to that group, which creates the bar.
 */
#include "ui/overlays/ui_hp_bar_screen.h"

#include "framework/core/dbg_manager.h"
#include "ui/overlays/hp_bar_message.h"
#include "ui/overlays/ui_hp_bar_group_widget.h"

ENGINE_REGISTER(UI_HpBarManager);
ENGINE_REGISTER(UI_HpBarView);
NHANDLE_REGISTER(UI_HpBarView);

UI_HpBarManager::UI_HpBarManager() { Install("UI/UI_HpBar/UI_HpBar", kViewName); }

void UI_HpBarManager::OpenView(uint32_t viewID, int param) {
  ViewMBase::OpenView(viewID, param);
  if (UI_HpBarView* view = View()) view->CallShowView(param);
}

void UI_HpBarManager::HideView(uint32_t viewID, bool isMemoryRelease) {
  // Taken before the base call, so the view is still told to hide if View() no longer returns it
  // afterwards.
  UI_HpBarView* view = View();
  ViewMBase::HideView(viewID, isMemoryRelease);
  if (view) view->CallHideView();
}

void UI_HpBarView::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add(UI_HpBarManager::kAddMsg, &UI_HpBarView::AddHpBar);
}

void UI_HpBarView::AddHpBar(const std::shared_ptr<MVC::Interfaces::INotification>& notification) {
  auto message = overlays::ReadHpBarMessage(notification, name() + " AddM");
  if (!message) return;
  // The cast gives null for a widget of another type too, so the error below covers both cases.
  auto* group = dynamic_cast<UI_HpBarGroupWidget*>(GetWidget(message->widgetName));
  if (!group) {
    DbgManager::LogError(name() + ": no HP bar group named " + message->widgetName);
    return;
  }
  group->AddList(message->target);
}
