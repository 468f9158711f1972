/*
 * Fills one boot message panel, plays its tweens and turns the first click on its buttons into the
 * answer. PreLoad_UI_MessageBox activates the object so that Awake can wire the buttons, then
 * calls SetModel and Show. SetModel stores both callbacks and arms one shared flag; a click passes
 * its callback to Answer, which runs it and then hides the box unless a newer message has taken
 * over.
 */
#include "ui/dialogs/preload_ui_message_box_panel.h"

#include "engine/ui/canvas.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"
#include "framework/tasks/guarded_call.h"
#include "ui/controls/button_click.h"
#include "ui/dialogs/message_buttons.h"
#include "ui/dialogs/preload_ui_message_box.h"
#include "ui/tween/h_play_tween.h"

ENGINE_REGISTER(Preload_UI_MessageBoxPanel);

void Preload_UI_MessageBoxPanel::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("panel", panel);
  v("yesButton", yesButton);
  v("yesButtonLabel", yesButtonLabel);
  v("noTextYseButton", noTextYseButton);
  v("titleText", titleText);
  v("messageText", messageText);
  v("playTween", playTween);
  v("noButton", noButton);
  v("noButtonLabel", noButtonLabel);
  v("noTextButton", noTextButton);
}

void Preload_UI_MessageBoxPanel::RegisterMethods(engine::MethodTable& t) {
  t.Add("OnYesButtonClick", &Preload_UI_MessageBoxPanel::OnYesButtonClick);
  t.Add("OnNoButtonClick", &Preload_UI_MessageBoxPanel::OnNoButtonClick);
  t.Add("Show", &Preload_UI_MessageBoxPanel::Show);
  t.Add("Hide", &Preload_UI_MessageBoxPanel::Hide);
}

void Preload_UI_MessageBoxPanel::Awake() {
  // Null when the panel sits under no box; Answer then still runs the callback but has nothing to
  // hide.
  messageBox = GetComponentInParent<PreLoad_UI_MessageBox>(true);
  const H_Action<> onYes(this, &Preload_UI_MessageBoxPanel::OnYesButtonClick);
  const H_Action<> onNo(this, &Preload_UI_MessageBoxPanel::OnNoButtonClick);
  for (engine::Button* button : {yesButton.get(), noTextYseButton.get()})
    ui_buttons::AddClick(button, onYes);
  for (engine::Button* button : {noButton.get(), noTextButton.get()})
    ui_buttons::AddClick(button, onNo);
}

engine::Canvas* Preload_UI_MessageBoxPanel::GetPanel() {
  // Looked up on demand, because the box's Awake asks for this canvas and the panel may not have
  // woken by then.
  if (!panel) panel = GetComponent<engine::Canvas>();
  return panel.get();
}

void Preload_UI_MessageBoxPanel::SetModel(const MessageBoxModel& model) {
  message_buttons::SetText(titleText.get(), model.messageBoxTitle);
  message_buttons::SetText(messageText.get(), model.messageText);
  yesClickCallback = model.yesButtonMethod;
  message_buttons::ChooseButton(yesButton.get(), yesButtonLabel.get(), noTextYseButton.get(),
                                model.yesButtonText);
  noClickCallback = model.noButtonMethod;
  // An empty noButtonText does not remove the no part: the text-less button is shown, or the
  // labelled one where the template has no other.
  if (noButton || noTextButton)
    message_buttons::ChooseButton(noButton.get(), noButtonLabel.get(), noTextButton.get(),
                                  model.noButtonText);
  awaitingAnswer_ = true;
}

void Preload_UI_MessageBoxPanel::Show() {
  if (HPlayTween* tween = playTween.get()) tween->PlayForward(0);
}

// Answering does not come through here: it calls the box's Hide, which switches the panel off at
// once without this tween.
void Preload_UI_MessageBoxPanel::Hide() {
  if (HPlayTween* tween = playTween.get()) tween->PlayForward(1);
}

void Preload_UI_MessageBoxPanel::OnYesButtonClick() {
  Answer(yesClickCallback, "yesClickCallback");
}

void Preload_UI_MessageBoxPanel::OnNoButtonClick() { Answer(noClickCallback, "noClickCallback"); }

void Preload_UI_MessageBoxPanel::Answer(const H_Action<>& callback, const char* what) {
  if (!awaitingAnswer_) return;
  // Cleared before the callback, because a request sent by it may fill this same panel and arm the
  // flag again.
  awaitingAnswer_ = false;
  PreLoad_UI_MessageBox* box = messageBox.get();
  // If the count is 3 here and the callback shows another message, it is 4 afterwards and the box
  // stays up; if it is still 3, the box is hidden. The box is fetched again after the call, since
  // the callback may have destroyed it.
  const int shownBefore = box ? box->shownRequests() : 0;
  const H_Action<> call = callback;  // a copy: the call may send the next request
  if (call) framework::GuardedCall(this, what, [&] { call(); });
  // A request sent by the callback has replaced this one and must stay up.
  box = messageBox.get();
  if (box && box->shownRequests() == shownBefore) box->Hide();
}
