/*
 * Lists the states of a web request, from running through the kinds of outcome, with their names
 * and numbers.
 */
#pragma once
#include "engine/core/enum_names.h"

namespace engine {

enum class WebRequestResult {
  InProgress,
  Success,
  ConnectionError,
  ProtocolError,
  DataProcessingError
};
// The numbers repeat the implicit enumerator order, so both lists must change together.
ENGINE_ENUM_NAMES(WebRequestResult, {"InProgress", 0}, {"Success", 1}, {"ConnectionError", 2},
                  {"ProtocolError", 3}, {"DataProcessingError", 4});

}  // namespace engine
