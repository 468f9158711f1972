/*
 * Adds the no half to the yes panel: the overrides run the base version first and then do the same
 * work for the no buttons. Both answers go through the base's Answer, so whichever button is
 * clicked first settles the request.
 */
#include "ui/dialogs/message_panel_yes_no.h"

#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"
#include "framework/tasks/game_tools.h"
#include "ui/controls/button_click.h"
#include "ui/dialogs/message_buttons.h"

ENGINE_REGISTER(MessagePanelYesNo);

void MessagePanelYesNo::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("noButton", noButton);
  v("noButtonLabel", noButtonLabel);
  v("noTextButton", noTextButton);
}

void MessagePanelYesNo::RegisterMethods(engine::MethodTable& t) {
  t.Add("OnNoButtonClick", &MessagePanelYesNo::OnNoButtonClick);
}

engine::Routine MessagePanelYesNo::OnInit(H_UIFramework::ViewBase* parent) {
  engine::Routine base = MessagePanelBase::OnInit(parent);
  // Awaited so that the base set-up, including the yes buttons, is finished before the no buttons
  // are wired.
  co_await std::move(base);
  const H_Action<> onNo(this, &MessagePanelYesNo::OnNoButtonClick);
  ui_buttons::AddClick(noButton.get(), onNo);
  ui_buttons::AddClick(noTextButton.get(), onNo);
}

void MessagePanelYesNo::SetModel(const MessageBoxModel& model) {
  // The base call also arms the answer flag; without it, clicks on either button would be dropped
  // as already answered.
  MessagePanelBase::SetModel(model);
  noClickCallback = model.noButtonMethod;
  message_buttons::ChooseButton(noButton.get(), noButtonLabel.get(), noTextButton.get(),
                                model.noButtonText);
}

void MessagePanelYesNo::OnNoButtonClick() { Answer(noClickCallback, "noClickCallback"); }
