/*
 * Collects the message panels below the view once the base initialisation has finished, keyed by
 * the kind each one serves. A request then passes through ShowMessagebox, which hides the panel
 * still showing, picks the new one by messageBoxType, fills it and opens it. Closing has two
 * separate parts: the hide step closes the current panel, and CloseView takes away the view's own
 * canvas and input.
 */
#include "ui/dialogs/message_box_view.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/events/graphic_raycaster.h"
#include "framework/core/extension_class.h"
#include "framework/tasks/game_tools.h"
#include "ui/dialogs/message_panel_base.h"
#include "ui/framework/h_ui_tools.h"

ENGINE_REGISTER(MessageBoxView);

engine::Routine MessageBoxView::OnInit() {
  engine::Coroutine base = GameTools::StartToolCoroutine(ViewBase::OnInit());
  co_await base;
  GetCanvasGroup()->set_blocksRaycasts(false);
  for (MessagePanelBase* panel : GetComponentsInChildren<MessagePanelBase>(false)) {
    ExtensionClass::TryAddEx(panelDic, panel->Key, engine::Ref<MessagePanelBase>(panel));
    panel->isShowed = false;
    H_UITools::ActiveUI(panel->GetPanel(), false);
  }
}

void MessageBoxView::CallShowView(int param) {
  if (hotComponents) hotComponents->SetActive(true, 0);
  onOpenUI.Invoke();
  OnOpenView(param);
}

void MessageBoxView::OnOpenView(int param) { ViewBase::OnOpenView(param); }

void MessageBoxView::CallHideView() {
  onHideUI.Invoke();
  OnCloseView();
}

void MessageBoxView::OnCloseView() {
  // The box has no close table of its own: closing it is closing its panel.
  if (MessagePanelBase* panel = m_CurrentMessage.get()) panel->HidePanel();
}

void MessageBoxView::ShowMessagebox(const MessageBoxModel& model) {
  // Only the canvas of the replaced panel is switched off; its HidePanel is not called, so its
  // close and hide callbacks do not run.
  for (auto& [key, ref] : panelDic) {
    MessagePanelBase* panel = ref.get();
    if (!panel || !panel->isShowed) continue;
    panel->isShowed = false;
    H_UITools::ActiveUI(panel->GetPanel(), false);
  }
  auto found = panelDic.find(model.messageBoxType);
  // A kind without a panel stores null, so a later OnCloseView has nothing to hide, and the return
  // below leaves the canvas and raycasts as they were.
  m_CurrentMessage = found == panelDic.end() ? nullptr : found->second.get();
  MessagePanelBase* panel = m_CurrentMessage.get();
  if (!panel) return;
  panel->isShowed = true;
  // Filled before ShowPanel, whose open callbacks would otherwise run while the panel still holds
  // the previous request.
  panel->SetModel(model);
  panel->ShowPanel();
  if (hotComponents) hotComponents->SetActive(true, 0);
  H_UITools::ActiveUI(GetPanel(), true);
  GetCanvasGroup()->set_blocksRaycasts(true);
  // A raycaster of the view's own (none in the shipped template) must take taps again too.
  if (engine::GraphicRaycaster* raycaster = GetGraphicRaycaster()) raycaster->set_enabled(true);
}

void MessageBoxView::CloseView() {
  GetCanvasGroup()->set_blocksRaycasts(false);
  H_UITools::ActiveUI(GetPanel(), false);
  if (hotComponents) hotComponents->SetActive(false, 0);
}
