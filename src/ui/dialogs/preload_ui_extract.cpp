/*
 * Copies loading-progress text into one label from Awake until OnDestroy. Awake puts the object
 * into a per-world slot, where Instance finds it, and subscribes to UIManager's progress event.
 * ShowView and HideView only play tweens and leave the subscription alone, so the text goes on
 * changing after a hide.
 */
#include "ui/dialogs/preload_ui_extract.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text.h"
#include "framework/core/world_local.h"
#include "ui/framework/ui_manager.h"
#include "ui/tween/h_play_tween.h"

ENGINE_REGISTER(PreLoad_UI_Extract);

namespace {
struct InstanceSlot {
  engine::Ref<PreLoad_UI_Extract> instance;
};
}  // namespace

PreLoad_UI_Extract* PreLoad_UI_Extract::Instance() {
  return framework::WorldLocal<InstanceSlot>().instance.get();
}

void PreLoad_UI_Extract::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("propressText", propressText);
  v("canvasGroup", canvasGroup);
  v("playTween", playTween);
}

void PreLoad_UI_Extract::RegisterMethods(engine::MethodTable& t) {
  t.Add("ShowView", &PreLoad_UI_Extract::ShowView);
  t.Add("HideView", &PreLoad_UI_Extract::HideView);
}

void PreLoad_UI_Extract::Awake() {
  // The last label to wake in a world holds the slot.
  framework::WorldLocal<InstanceSlot>().instance = this;
  H_UIFramework::UIManager::OnPropressUpdate() +=
      H_Action<std::string, std::string, float, bool, float>(this,
                                                             &PreLoad_UI_Extract::OnPropressUpdate);
  listening_ = true;
}

void PreLoad_UI_Extract::OnDestroy() {
  // A label that never woke has no subscription to take back, and a repeated call ends here.
  if (!listening_) return;
  listening_ = false;
  // Built from the same object and method as in Awake, so that it matches the action added there.
  H_UIFramework::UIManager::OnPropressUpdate() -=
      H_Action<std::string, std::string, float, bool, float>(this,
                                                             &PreLoad_UI_Extract::OnPropressUpdate);
}

void PreLoad_UI_Extract::ShowView() {
  if (HPlayTween* tween = playTween.get()) tween->PlayForward(0);
}

void PreLoad_UI_Extract::HideView() {
  if (HPlayTween* tween = playTween.get()) tween->PlayForward(1);
}

// Only the main text matters to this label; the other progress values are ignored.
void PreLoad_UI_Extract::OnPropressUpdate(std::string mainString, std::string, float, bool, float) {
  if (engine::Text* label = propressText.get()) label->set_text(mainString);
}
