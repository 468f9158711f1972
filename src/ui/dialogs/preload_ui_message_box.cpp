/*
 * Shows boot-time message requests on one of four panels below its own game object. Awake takes
 * the world's slot, subscribes to UIManager's requests and deactivates the object; each request is
 * then turned into a model and shown until UIManager's OnInit event ends the subscription. The
 * panel that gets the click closes the box through Hide, using shownRequests to see whether its
 * callback has already brought up another message.
 */
#include "ui/dialogs/preload_ui_message_box.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/world_local.h"
#include "ui/dialogs/preload_ui_message_box_panel.h"
#include "ui/framework/h_ui_tools.h"
#include "ui/framework/ui_manager.h"

ENGINE_REGISTER(PreLoad_UI_MessageBox);

namespace {
struct InstanceSlot {
  engine::Ref<PreLoad_UI_MessageBox> instance;
};
InstanceSlot& Slot() { return framework::WorldLocal<InstanceSlot>(); }
}  // namespace

PreLoad_UI_MessageBox* PreLoad_UI_MessageBox::Instance() { return Slot().instance.get(); }

bool PreLoad_UI_MessageBox::IsListening() {
  // A world that has no slot yet gives null here and so counts as not listening.
  InstanceSlot* slot = framework::WorldLocalOrNull<InstanceSlot>();
  PreLoad_UI_MessageBox* box = slot ? slot->instance.get() : nullptr;
  return box && box->listening_;
}

void PreLoad_UI_MessageBox::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("group", group);
  v("m_Error", m_Error);
  v("m_Info", m_Info);
  v("m_Proclamation", m_Proclamation);
  v("m_YesNo", m_YesNo);
}

void PreLoad_UI_MessageBox::RegisterMethods(engine::MethodTable& t) {
  t.Add("Hide", &PreLoad_UI_MessageBox::Hide);
}

void PreLoad_UI_MessageBox::Awake() {
  Slot().instance = this;
  Subscribe(true);
  for (auto* panel : {&m_Error, &m_Info, &m_Proclamation, &m_YesNo})
    if (Preload_UI_MessageBoxPanel* p = panel->get()) H_UITools::ActiveUI(p->GetPanel(), false);
  // The subscription made above works without the object being active; ShowMessagebox activates it
  // again when a request comes.
  gameObject()->SetActive(false);
}

void PreLoad_UI_MessageBox::OnDestroy() { Subscribe(false); }

void PreLoad_UI_MessageBox::Subscribe(bool on) {
  // Makes repeated calls harmless: once UIInit has unsubscribed, the call from OnDestroy finds the
  // state unchanged and removes nothing.
  if (on == listening_) return;
  listening_ = on;
  using H_UIFramework::UIManager;
  const H_Action<MessageBoxParam> onRequest(this, &PreLoad_UI_MessageBox::ShowMessageCallBack);
  const H_Action<> onInit(this, &PreLoad_UI_MessageBox::UIInit);
  if (on) {
    UIManager::ShowMessageCallBack() += onRequest;
    UIManager::OnInit() += onInit;
  } else {
    UIManager::ShowMessageCallBack() -= onRequest;
    UIManager::OnInit() -= onInit;
  }
}

// Only the subscriptions end here; a message already on screen stays up and can still be answered.
void PreLoad_UI_MessageBox::UIInit() { Subscribe(false); }

void PreLoad_UI_MessageBox::ShowMessageCallBack(const MessageBoxParam& t1) {
  ShowMessagebox(ToModel(t1));
}

void PreLoad_UI_MessageBox::ShowMessagebox(const MessageBoxModel& model) {
  // Takes down the previous message without running its callbacks, and leaves the box inactive if
  // no panel is found below.
  Hide();
  switch (model.messageBoxType) {
    case static_cast<int>(MessageBoxType::eError):
      m_CurrentMessage = m_Error;
      break;
    case static_cast<int>(MessageBoxType::eInfo):
      m_CurrentMessage = m_Info;
      break;
    case static_cast<int>(MessageBoxType::eProclamation):
      m_CurrentMessage = m_Proclamation;
      break;
    case static_cast<int>(MessageBoxType::eYesNo):
      m_CurrentMessage = m_YesNo;
      break;
    default:
      break;  // another kind reuses the panel used last
  }
  // Null when the chosen field is unset, or when the very first request has a kind not listed
  // above.
  Preload_UI_MessageBoxPanel* panel = m_CurrentMessage.get();
  if (!panel) return;
  // Raised only for requests that get a panel. The panel's Answer compares this count before and
  // after its callback, so it must change with each message shown.
  ++shownRequests_;
  // Active first, so that the panel has woken (its buttons wired) before it is filled.
  gameObject()->SetActive(true);
  H_UITools::ActiveUI(panel->GetPanel(), true);
  panel->gameObject()->SetActive(true);
  panel->SetModel(model);
  panel->Show();
  GetCanvasGroup()->set_blocksRaycasts(true);
}

void PreLoad_UI_MessageBox::Hide() {
  // All four panels are switched off, but m_CurrentMessage is kept, because the default case of
  // ShowMessagebox falls back on it.
  for (auto* panel : {&m_Error, &m_Info, &m_Proclamation, &m_YesNo}) {
    Preload_UI_MessageBoxPanel* p = panel->get();
    if (!p) continue;
    H_UITools::ActiveUI(p->GetPanel(), false);
    p->gameObject()->SetActive(false);
  }
  gameObject()->SetActive(false);
}

engine::CanvasGroup* PreLoad_UI_MessageBox::GetCanvasGroup() {
  // A missing group is added on first use and kept, since ShowMessagebox uses the result without a
  // null check.
  if (!group) group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
  return group.get();
}
