#pragma once
#include <string>

#include "framework/core/h_action.h"
#include "framework/core/param_struct.h"

// The kind of a message-box request.
enum class MessageBoxType : int {
  eNone = 0,
  eError = 1,
  eInfo = 2,
  eProclamation = 3,
  eYesNo = 4,
  eBuy = 5
};

// A message-box request: kind, title, text, yes callback, yes text, no callback, no text.
using MessageBoxParam =
    ParamStruct<int, std::string, std::string, H_Action<>, std::string, H_Action<>, std::string>;
