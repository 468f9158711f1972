/*
 * Wires the yes buttons to one handler, fills the panel from a request and turns the first click
 * into its answer. SetModel stores the callback and arms awaitingAnswer_; a click hands that
 * callback to Answer, which disarms the flag, runs the callback and asks MessageBoxManager to hide
 * its view.
 */
#include "ui/dialogs/message_panel_base.h"

#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"
#include "framework/tasks/game_tools.h"
#include "framework/tasks/guarded_call.h"
#include "ui/controls/button_click.h"
#include "ui/dialogs/message_box_manager.h"
#include "ui/dialogs/message_buttons.h"

ENGINE_REGISTER(MessagePanelBase);
ENGINE_REGISTER(MessagePanelError);
ENGINE_REGISTER(MessagePanelInfo);
ENGINE_REGISTER(MessagePanelProclamation);

void MessagePanelBase::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("Key", Key);
  v("yesButton", yesButton);
  v("yesButtonLabel", yesButtonLabel);
  v("noTextYseButton", noTextYseButton);
  v("titleText", titleText);
  v("messageText", messageText);
}

void MessagePanelBase::RegisterMethods(engine::MethodTable& t) {
  t.Add("OnYesButtonClick", &MessagePanelBase::OnYesButtonClick);
}

engine::Routine MessagePanelBase::OnInit(H_UIFramework::ViewBase* parent) {
  engine::Coroutine base = GameTools::StartToolCoroutine(ChildPanelBase::OnInit(parent));
  co_await base;
  const H_Action<> onYes(this, &MessagePanelBase::OnYesButtonClick);
  // Both buttons are wired once here; ChooseButton later shows one of them and hides the other, so
  // a new request needs no rewiring.
  ui_buttons::AddClick(yesButton.get(), onYes);
  ui_buttons::AddClick(noTextYseButton.get(), onYes);
}

void MessagePanelBase::SetModel(const MessageBoxModel& model) {
  message_buttons::SetText(titleText.get(), model.messageBoxTitle);
  message_buttons::SetText(messageText.get(), model.messageText);
  yesClickCallback = model.yesButtonMethod;
  message_buttons::ChooseButton(yesButton.get(), yesButtonLabel.get(), noTextYseButton.get(),
                                model.yesButtonText);
  awaitingAnswer_ = true;
}

void MessagePanelBase::OnYesButtonClick() { Answer(yesClickCallback, "yesClickCallback"); }

bool MessagePanelBase::Answer(const H_Action<>& callback, const char* what) {
  // A second tap during the close animation must not answer again.
  if (!awaitingAnswer_) return false;
  // Cleared before the callback runs: a click arriving during the call is ignored, while a
  // SetModel made by the callback arms the flag afresh. Clearing it afterwards would wipe that.
  awaitingAnswer_ = false;
  const H_Action<> call = callback;  // a copy: the call may fill the panel again
  // A request without a callback skips the call but still closes the box.
  if (call) framework::GuardedCall(this, what, [&] { call(); });
  if (MessageBoxManager* manager = MessageBoxManager::Instance())
    manager->HideView(manager->viewID(), false);
  return true;
}
