#pragma once
#include <cstdint>
#include <deque>
#include <optional>

#include "ui/dialogs/message_box_model.h"
#include "ui/dialogs/message_box_view.h"
#include "ui/framework/view_mbase.h"

// The screen "UI_MessageBox": requests raised through UIManager::ShowMessageCallBack wait in a
// first-in first-out queue and are shown one at a time; answering one closes the box, and
// after the view's hide delay the next request follows or the box closes.
class MessageBoxManager : public H_UIFramework::ViewMBase<MessageBoxManager, MessageBoxView> {
  ENGINE_OBJECT(MessageBoxManager, ViewMBase)

  static constexpr const char* kViewName = "UI_MessageBox";
  static constexpr const char* kResourcesPath = "UI/MessageBox/UI_MessageBox";

  MessageBoxManager();

  using ViewMBase::ShowView;
  // Queues a request (the hook's handler).
  void ShowView(const MessageBoxParam& param);
  void OpenView(uint32_t viewID, int param) override;
  void HideView(uint32_t viewID, bool isMemoryRelease) override;
  // The end of a hide, after the view's delay: the next request, or the box closes.
  void Hide(uint32_t viewID, bool isMemoryRelease);
  void OnYesButtonClick();
  void OnNoButtonClick();
  static MessageBoxModel ToModel(const MessageBoxParam& param) {
    return MessageBoxModel::FromRequest(param);
  }

  std::optional<MessageBoxModel> m_CurrentModel;
  std::deque<MessageBoxModel> m_modelQueue;
  bool showing = false;

 private:
  void ShowNextRequest(MessageBoxView* view);
  void OnUIInit();

  // A hide waits for the view's delay; a second one meanwhile only adds its release.
  bool hidePending_ = false;
  bool pendingRelease_ = false;
  uint64_t hideTicket_ = 0;  // a pending hide runs only while its ticket is the last one
};
