#include "ui/dialogs/message_panel_yes_no.h"

#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"
#include "framework/tasks/game_tools.h"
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
  co_await std::move(base);
  const H_Action<> onNo(this, &MessagePanelYesNo::OnNoButtonClick);
  if (engine::Button* button = noButton.get()) button->onClick().AddListener(onNo);
  if (engine::Button* button = noTextButton.get()) button->onClick().AddListener(onNo);
}

void MessagePanelYesNo::SetModel(const MessageBoxModel& model) {
  MessagePanelBase::SetModel(model);
  noClickCallback = model.noButtonMethod;
  message_buttons::ChooseButton(noButton.get(), noButtonLabel.get(), noTextButton.get(),
                                model.noButtonText);
}

void MessagePanelYesNo::OnNoButtonClick() { Answer(noClickCallback, "noClickCallback"); }
