#pragma once
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "ui/dialogs/message_box_model.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

class Preload_UI_MessageBoxPanel;

// The boot scene's message box: serves requests until the screen framework is up, one at a
// time and without a queue (a new request replaces the shown one, whose callbacks are dropped).
class PreLoad_UI_MessageBox : public engine::Behaviour {
  ENGINE_OBJECT(PreLoad_UI_MessageBox, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  // The box of this world, null before one woke.
  static PreLoad_UI_MessageBox* Instance();
  // True while a box is subscribed to the requests (from its wake-up to the framework's init).
  static bool IsListening();

  void ShowMessageCallBack(const MessageBoxParam& t1);
  void ShowMessagebox(const MessageBoxModel& model);
  void Hide();
  void UIInit();
  engine::CanvasGroup* GetCanvasGroup();
  static MessageBoxModel ToModel(const MessageBoxParam& param) {
    return MessageBoxModel::FromRequest(param);
  }
  static void RegisterMethods(engine::MethodTable& t);
  // Counts the requests shown so far.
  int shownRequests() const { return shownRequests_; }

  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<Preload_UI_MessageBoxPanel> m_Error;
  engine::Ref<Preload_UI_MessageBoxPanel> m_Info;
  engine::Ref<Preload_UI_MessageBoxPanel> m_Proclamation;
  engine::Ref<Preload_UI_MessageBoxPanel> m_YesNo;
  engine::Ref<Preload_UI_MessageBoxPanel> m_CurrentMessage;

 private:
  void Subscribe(bool on);
  bool listening_ = false;
  int shownRequests_ = 0;
};
