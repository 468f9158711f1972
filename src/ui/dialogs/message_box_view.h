#pragma once
#include <map>

#include "engine/routine/routine.h"
#include "ui/dialogs/message_box_model.h"
#include "ui/framework/view_base.h"

class MessagePanelBase;

// The view of "UI_MessageBox": one panel per message kind, of which it shows one request at a
// time. The canvas and input are switched on by ShowMessagebox, not by the show step.
class MessageBoxView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(MessageBoxView, H_UIFramework::ViewBase)

  engine::Routine OnInit() override;
  void CallShowView(int param) override;
  void CallHideView() override;
  void OnOpenView(int param) override;
  void OnCloseView() override;

  // Leaves m_CurrentMessage null when no panel serves the model's kind.
  void ShowMessagebox(const MessageBoxModel& model);
  // Input off, canvas hidden, costly components off at once.
  void CloseView();

  engine::Ref<MessagePanelBase> m_CurrentMessage;
  std::map<int, engine::Ref<MessagePanelBase>> panelDic;
};
