#pragma once

namespace ZelkGameLibs {

// Names of messages of the in-house message dispatcher.
class EMessageType {
 public:
  static constexpr const char* VIPRefresh = "VIPRefresh";
};


}  // namespace ZelkGameLibs
