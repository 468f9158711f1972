/*
 * Holds one message-box request as named values. FromRequest turns the numbered fields of a
 * MessageBoxParam into these members, so that code showing or answering a box need not know their
 * positions.
 */
#pragma once
#include <string>
#include <utility>

#include "framework/core/h_action.h"
#include "ui/framework/message_box_type.h"

// One message-box request as the boxes show it.
class MessageBoxModel {
 public:
  MessageBoxModel() = default;
  // Each callback comes just before its caption here, while the members hold all texts first and
  // the callbacks last; the initialisers follow the member order.
  MessageBoxModel(int messageboxType, std::string messageBoxTitle, std::string messageText,
                  H_Action<> yesButtonMethod, std::string yesButtonText, H_Action<> noButtonMethod,
                  std::string noButtonText, std::string titleSprite)
      : messageBoxType(messageboxType),
        messageBoxTitle(std::move(messageBoxTitle)),
        messageText(std::move(messageText)),
        yesButtonText(std::move(yesButtonText)),
        noButtonText(std::move(noButtonText)),
        titleSprite(std::move(titleSprite)),
        yesButtonMethod(std::move(yesButtonMethod)),
        noButtonMethod(std::move(noButtonMethod)) {}

  // The request field by field; no request carries a title sprite.
  static MessageBoxModel FromRequest(const MessageBoxParam& param) {
    // Position alone gives the meaning: t4 is the yes callback and t5 its caption, t6 the no
    // callback and t7 its caption.
    return MessageBoxModel(param.t1, param.t2, param.t3, param.t4, param.t5, param.t6, param.t7,
                           "");
  }

  int messageBoxType = 0;
  std::string messageBoxTitle;
  std::string messageText;
  std::string yesButtonText;
  std::string noButtonText;
  std::string titleSprite;
  // Either callback may be empty, so it is tested before being called.
  H_Action<> yesButtonMethod;
  H_Action<> noButtonMethod;
};
